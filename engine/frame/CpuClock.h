#pragma once

#include <cstdint>

// The processor's clock rate in MHz, measured once by the constructor
// (about 50 ms of busy waiting). The play scene picks its drawing path by it.
class CpuClock
{
public:
    CpuClock();
    virtual ~CpuClock() {}

    // MHz from the cycles counted over a 50 ms wait and over no wait.
    static uint32_t ToMHz(uint64_t nCyclesWait, uint64_t nCyclesOverhead);

    uint32_t m_dwMHz;
};
