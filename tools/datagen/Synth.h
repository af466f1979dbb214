#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/Params.h"

const int SYNTH_RATE = 22050;

// A short effect from its settings: wave=, notes=NAME:SECONDS,..., attack=, release=,
// sweep=, vibrato=, noise=, echo=DELAY:FEEDBACK, vol=.
int SynthEffect(const Params& params, std::vector<int16_t>* pOut, std::string* pError);
// A music loop from its settings: tempo=, root=, progression=, bars=, seed=, ...
// The loop is a whole number of bars and every tail wraps to its start, so it
// repeats without a click.
int SynthMusic(const Params& params, std::vector<int16_t>* pOut, std::string* pError);
// Frequency of a note name such as A4, C#5, Eb3, or a number in Hz.
double NoteFrequency(const std::string& strNote);
