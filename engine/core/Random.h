#pragma once

// The game's repeatable generator: each value depends only on a 32-bit
// counter that advances by one per draw, so saving and restoring the counter
// repeats the sequence exactly (replays and resumed games rely on this).
unsigned int NextRandom();
// A value 0..nMax; a negative nMax gives 0.
int RandomInt(int nMax);
unsigned int GetRandomState();
void SetRandomState(unsigned int nState);

// The runtime library's generator, kept in the shared data; the game draws nothing from it.
class Random
{
public:
    virtual ~Random() {}
    void Seed();
    int Next();
};
