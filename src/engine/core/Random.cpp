/*
 * Turns a 64-bit seed into a repeatable stream of numbers. Seeding expands the seed into four
 * state words, and each draw mixes them and moves them on. The static calls share the current
 * runtime's source, so an extra draw anywhere shifts the later results.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    // Each step advances x, so at most one word can be zero, whatever the seed; an all-zero state
    // would yield zeros forever.
    std::uint64_t x = seed;
    for (auto& s : s_)
        s = SplitMix(x);
}

std::uint64_t RandomSource::NextBits() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 10 the limit is UINT64_MAX - 5, a multiple of 10, and the six values from
    // there up are drawn again.
    std::uint64_t r = NextBits();
    while (r >= limit)
        r = NextBits();
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomSource::Value() {
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    const auto bits = static_cast<std::uint32_t>(NextBits() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * Value();
}

void Random::InitState(std::uint64_t seed) {
    Runtime::Current().GetRandom().Seed(seed);
}
int Random::Range(int min, int max) {
    return Runtime::Current().GetRandom().Range(min, max);
}
float Random::Range(float min, float max) {
    return Runtime::Current().GetRandom().Range(min, max);
}
float Random::Value() {
    return Runtime::Current().GetRandom().Value();
}

}  // namespace Engine
