/*
 * Keeps the run's seed and derives a separate seed for each named stream from it. Streams compare
 * their stored generation with the current one and reseed when it differs, so every newly chosen
 * seed must pass through Choose.
 */
#include "framework/utils/RandomSeed.h"

#include <random>

namespace ZUV::Utility {

namespace {

struct State {
    uint64_t seed = 0;
    uint64_t generation = 0;  // 0: no seed chosen yet
    bool fixed = false;
};
State& S() {
    static State s;
    return s;
}

// A well-mixed 64-bit value from any 64-bit input.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t NameHash(std::string_view name) {
    uint64_t h = 0xCBF29CE484222325ull;  // 64-bit FNV-1a
    for (unsigned char c : name)
        h = (h ^ c) * 0x100000001B3ull;
    return h;
}

// The generation rises even when the same seed is set again, so streams restart then too.
void Choose(uint64_t seed, bool fixed) {
    State& s = S();
    s.seed = seed;
    s.fixed = fixed;
    ++s.generation;
}

}  // namespace

uint64_t RandomSeed::Get() {
    if (S().generation == 0) {
        std::random_device device;
        Choose((uint64_t(device()) << 32) ^ device(), false);
    }
    return S().seed;
}

void RandomSeed::Set(uint64_t seed) {
    Choose(seed, true);
}

bool RandomSeed::IsFixed() {
    return S().fixed;
}

uint64_t RandomSeed::For(std::string_view name) {
    return Mix(Get() ^ NameHash(name));
}

// Get runs first so that the result is at least 1; a new stream holds 0 and therefore seeds itself
// at its first draw.
uint64_t RandomSeed::Generation() {
    Get();
    return S().generation;
}

}  // namespace ZUV::Utility
