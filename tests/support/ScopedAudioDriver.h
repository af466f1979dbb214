#pragma once

#include <cstdlib>
#include <string>

// Points SDL at another audio driver (a missing one, to play a machine
// without a sound device) for the object's lifetime; the driver the test
// program had chosen, or none, comes back afterwards.
class ScopedAudioDriver
{
public:
    explicit ScopedAudioDriver(const char* pszDriver)
    {
        const char* pszOld = std::getenv("SDL_AUDIODRIVER");
        m_bHadOld = pszOld != nullptr;
        if (pszOld)
            m_strOld = pszOld;
        setenv("SDL_AUDIODRIVER", pszDriver, 1);
    }
    ~ScopedAudioDriver()
    {
        if (m_bHadOld)
            setenv("SDL_AUDIODRIVER", m_strOld.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

private:
    int m_bHadOld;
    std::string m_strOld;
};
