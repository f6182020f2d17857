#pragma once
// The one seed every random draw of the game starts from. Unless it is fixed (the app's
// --seed), it is drawn once from std::random_device; either way a run with the same seed
// draws the same numbers. Each generator is a named stream whose own seed comes from this one
// and its name, so that more draws from one stream do not shift another.
//   static ZUV::Utility::RandomStream<std::mt19937> rng("audio");
//   std::uniform_int_distribution<int>(0, 9)(rng.Get());
#include <cstdint>
#include <string>
#include <string_view>

namespace ZUV::Utility {

class RandomSeed {
public:
    // The seed of this run; drawn from the device on first use when none was fixed.
    static uint64_t Get();
    // Fixes the seed: every stream starts over from it at its next draw.
    static void Set(uint64_t seed);
    // Whether Set chose the seed (else it was drawn).
    static bool IsFixed();
    // The seed of the stream called `name`.
    static uint64_t For(std::string_view name);
    // Counts the seeds chosen so far (1 for the first); a stream starts over when it changes.
    static uint64_t Generation();
};

template <class Engine>
class RandomStream {
public:
    explicit RandomStream(std::string name) : name_(std::move(name)) {}

    Engine& Get() {
        if (generation_ != RandomSeed::Generation()) {
            engine_.seed(static_cast<typename Engine::result_type>(RandomSeed::For(name_)));
            generation_ = RandomSeed::Generation();
        }
        return engine_;
    }
    // Restarts this stream alone from `seed` (tests replaying one generator).
    void Seed(typename Engine::result_type seed) {
        engine_.seed(seed);
        generation_ = RandomSeed::Generation();
    }

private:
    std::string name_;
    Engine engine_;
    uint64_t generation_ = 0;  // never seeded
};

}  // namespace ZUV::Utility
