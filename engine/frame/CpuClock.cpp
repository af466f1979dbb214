#include "engine/frame/CpuClock.h"

#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define VZ_HAVE_TSC 1
#endif

namespace
{
const long long kWaitNs = 50000000ll;

long long NowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000ll + ts.tv_nsec;
}

// Where no cycle counter exists, nanoseconds stand in: 1000 per microsecond,
// so the rate comes out as 1000 "MHz" rather than as nonsense.
uint64_t ReadCounter()
{
#ifdef VZ_HAVE_TSC
    return __rdtsc();
#else
    return static_cast<uint64_t>(NowNs());
#endif
}

uint64_t CountOver(long long nWaitNs)
{
    const uint64_t nStart = ReadCounter();
    const long long nEnd = NowNs() + nWaitNs;
    while (NowNs() < nEnd)
    {
    }
    return ReadCounter() - nStart;
}
}

uint32_t CpuClock::ToMHz(uint64_t nCyclesWait, uint64_t nCyclesOverhead)
{
    // The overhead can exceed a disturbed measurement; no wrap to a huge rate.
    const uint64_t nCycles = nCyclesWait > nCyclesOverhead ? nCyclesWait - nCyclesOverhead : 0;
    return static_cast<uint32_t>((nCycles / 50) / 1000);
}

CpuClock::CpuClock()
{
    const uint64_t nWait = CountOver(kWaitNs);
    const uint64_t nOverhead = CountOver(0);
    m_dwMHz = ToMHz(nWait, nOverhead);
}
