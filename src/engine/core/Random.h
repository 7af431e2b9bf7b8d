#pragma once

#include <cstdint>

namespace Engine {

// The one seedable random source (xoshiro256**, seeded through splitmix64), so a seed and an
// input script reproduce a round on every platform.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t NextBits();
    // [min, max): max excluded; returns min when the range is empty.
    int Range(int min, int max);
    // [min, max]: both ends included.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();

private:
    std::uint64_t s_[4]{};
};

// Static access to the current runtime's source.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
};

}  // namespace Engine
