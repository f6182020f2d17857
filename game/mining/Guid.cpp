/*
 * Formats two random 64-bit draws from one shared stream as a GUID string.
 */
#include "game/mining/Guid.h"

#include <cstdio>
#include <random>

#include "framework/utils/RandomSeed.h"

namespace Game {

std::string Guid::NewId() {
    static ZUV::Utility::RandomStream<std::mt19937_64> stream("guid");
    std::mt19937_64& random = stream.Get();
    uint64_t high = random();
    uint64_t low = random();
    // The mask replaces the first digit of the third group, so 1abc becomes 4abc.
    high = (high & ~0xF000ull) | 0x4000ull;          // version 4
    low = (low & ~(0xCull << 60)) | (0x8ull << 60);  // variant 1
    // 32 hex digits, 4 dashes and the terminating zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace Game
