#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/Bytes.h"

// A RIFF WAVE file of 16-bit PCM samples (interleaved when nChannels is 2).
Bytes WriteWav(const std::vector<int16_t>& aSamples, int nRate, int nChannels);
