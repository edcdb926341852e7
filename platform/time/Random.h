#pragma once
// The program's one source of random numbers. The sub-games draw every
// random choice from it, so a scripted source makes their runs repeatable.

namespace platform {

class Random {
public:
    virtual ~Random() = default;
    // A fresh number r with 0 <= r < 1, made of 24 random bits, so that it
    // is exact in single precision.
    virtual float Next() = 0;
    // Mixes the clock's present time into the state. Two calls in the same
    // millisecond still lead to different numbers.
    virtual void ReseedFromClock() = 0;
};

// The source the game draws from; a backend installs it.
Random& GetRandom();
void SetRandom(Random* random);

}  // namespace platform
