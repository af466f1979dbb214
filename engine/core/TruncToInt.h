#pragma once

// Float to int by truncation toward zero, as the device places its origins
// and the controls place and hit-test. NaN and values beyond the int range
// are clamped rather than converted wildly (pointer positions plus origins,
// sizes from data files).
inline int TruncToInt(float f)
{
    if (!(f == f))
        return 0;
    if (f >= 2147483520.0f)
        return 2147483520;
    if (f <= -2147483520.0f)
        return -2147483520;
    return static_cast<int>(f);
}
