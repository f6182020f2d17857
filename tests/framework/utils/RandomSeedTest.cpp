/*
 * Checks that named random streams are reproducible from one global seed. What a stream draws
 * follows from that seed and its name, and setting the seed again makes existing streams start
 * over. A stream can also be given a seed of its own.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/utils/RandomSeed.h"

namespace ZUV::test {
namespace {

using Utility::RandomSeed;
using Utility::RandomStream;

// Takes the next four numbers and so advances the stream; two calls in a row continue the sequence
// instead of repeating it.
std::vector<uint32_t> Draws(RandomStream<std::mt19937>& stream) {
    std::vector<uint32_t> v;
    for (int i = 0; i < 4; ++i)
        v.push_back(stream.Get()());
    return v;
}

TEST(RandomSeed, EveryStreamReplaysFromTheSameSeedAndStreamsOfOtherNamesDrawOtherNumbers) {
    RandomStream<std::mt19937> a("a"), b("b"), sameName("a");
    RandomSeed::Set(42);
    const std::vector<uint32_t> first = Draws(a);
    // A separate object with the same name begins at the start of the sequence, so the position
    // belongs to the object and the numbers to the name.
    EXPECT_EQ(Draws(sameName), first);
    EXPECT_NE(Draws(b), first);

    RandomSeed::Set(42);
    EXPECT_EQ(Draws(a), first) << "a stream made before the seed was set starts over from it";
    RandomSeed::Set(43);
    EXPECT_NE(Draws(a), first);
    EXPECT_TRUE(RandomSeed::IsFixed());
    EXPECT_EQ(RandomSeed::Get(), 43u);

    a.Seed(7);
    const std::vector<uint32_t> seven = Draws(a);
    std::mt19937 plain(7);
    // A direct seed is used as it is, without mixing in the name, so the stream matches a bare
    // generator seeded with 7.
    EXPECT_EQ(seven.front(), plain()) << "Seed restarts the one stream from the given value";
}

}  // namespace
}  // namespace ZUV::test
