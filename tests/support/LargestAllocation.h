/*
 * Keeps one peak size and one recording flag for the whole process, both atomic because the
 * allocation hook can run on any thread. Constructing an object zeroes the peak and starts
 * recording, and destroying it stops recording but leaves the peak for Bytes() to read. Objects
 * share this state, so a second one alive at the same time would reset the first one's figure.
 */
#pragma once

// The largest single allocation made while an object of this class lives,
// taken from the sanitizer's allocator; -1 when the build has none to ask.

#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VZ_TEST_ALLOCATION_HOOKS 1
#endif
#endif

#ifdef VZ_TEST_ALLOCATION_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

class LargestAllocation
{
public:
    LargestAllocation()
    {
        Largest() = 0;
        Watching() = true;
#ifdef VZ_TEST_ALLOCATION_HOOKS
        // The static makes installation happen once per process; later objects only reset the peak
        // and flip the flag.
        static const int s_nInstalled = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
        (void)s_nInstalled;
#endif
    }
    ~LargestAllocation() { Watching() = false; }
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    static long long Bytes()
    {
#ifdef VZ_TEST_ALLOCATION_HOOKS
        return static_cast<long long>(Largest().load());
#else
        return -1;
#endif
    }

private:
    static std::atomic<size_t>& Largest()
    {
        static std::atomic<size_t> s_nLargest(0);
        return s_nLargest;
    }
    static std::atomic<bool>& Watching()
    {
        static std::atomic<bool> s_bWatching(false);
        return s_bWatching;
    }
    static void OnMalloc(const volatile void*, size_t nSize)
    {
        if (!Watching())
            return;
        size_t nOld = Largest().load();
        // A failed exchange reloads nOld, so the loop ends once another thread has stored a size
        // at least as large.
        while (nSize > nOld && !Largest().compare_exchange_weak(nOld, nSize))
        {
        }
    }
    static void OnFree(const volatile void*) {}
};
