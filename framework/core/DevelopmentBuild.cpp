/*
 * Holds one process-wide atomic flag whose starting value depends on NDEBUG; relaxed ordering
 * suffices because no other data is published through it.
 */
#include "framework/core/DevelopmentBuild.h"

#include <atomic>

namespace ZUV {

namespace {
#ifdef NDEBUG
std::atomic<bool> developmentBuild{false};
#else
std::atomic<bool> developmentBuild{true};
#endif
}  // namespace

bool DevelopmentBuild::IsOn() {
    return developmentBuild.load(std::memory_order_relaxed);
}
void DevelopmentBuild::Set(bool on) {
    developmentBuild.store(on, std::memory_order_relaxed);
}

}  // namespace ZUV
