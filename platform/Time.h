#pragma once

#include <cstdint>

// A wrapping 32-bit millisecond count from the monotonic clock.
uint32_t Platform_GetTickCount();
