/*
 * Keeps start-up hooks in two lists, one per stage, beside a flag for each stage that has run.
 * Register appends to a list; RunStage sets the flag, calls a copy of the list in order and counts
 * the throws. The enabled switch does not stop RunStage: it acts through Done(), called from
 * inside a hook.
 */
#include "framework/core/AwakeStatic.h"

#include <array>

#include "engine/core/Log.h"
#include "framework/core/CatchedException.h"

namespace ZUV {

namespace {

struct Entry {
    std::string name;
    AwakeStatic::Hook hook;
};

struct State {
    bool enabled = true;
    std::array<std::vector<Entry>, 2> hooks;
    std::array<bool, 2> ran{};
};

State& S() {
    // Allocated once and never deleted, so static objects can register hooks in any construction
    // order and the state outlives them.
    static State* s = new State();
    return *s;
}

const char* StageName(StartupStage stage) {
    return stage == StartupStage::BeforeFirstScene ? "before the first scene" : "after the first scene";
}

size_t Index(StartupStage stage) {
    // The stage values 0 and 1 index both arrays of State, so a further stage needs larger arrays.
    return static_cast<size_t>(stage);
}

}  // namespace

bool AwakeStatic::enabled() {
    return S().enabled;
}
void AwakeStatic::SetEnabled(bool on) {
    S().enabled = on;
}

void AwakeStatic::Done(std::string_view) {
    if (S().enabled) return;
    // Unwinds the hook into the catch of RunStage, which logs it and counts it as failed.
    throw SkipAwakeStatic();
}

void AwakeStatic::Register(StartupStage stage, std::string name, Hook hook) {
    State& s = S();
    if (!hook) {
        sq::Debug::LogError("AwakeStatic: hook '" + name + "' has no operation; register a function");
        return;
    }
    // Only a warning: the late entry is still stored below and appears in HookNames().
    if (s.ran[Index(stage)])
        sq::Debug::LogWarning("AwakeStatic: hook '" + name + "' registered after the stage " +
                              StageName(stage) +
                              " ran; it will not run. Register hooks before AwakeStatic::RunStage.");
    s.hooks[Index(stage)].push_back({std::move(name), std::move(hook)});
}

int AwakeStatic::RunStage(StartupStage stage) {
    State& s = S();
    if (s.ran[Index(stage)]) {
        sq::Debug::LogWarning(std::string("AwakeStatic: the stage ") + StageName(stage) +
                              " already ran; run each stage once per application run");
        return 0;
    }
    // Set before the hooks run, so a hook that calls RunStage for its own stage gets the warning
    // and 0, not a recursion.
    s.ran[Index(stage)] = true;
    // A copy: a hook may register more hooks (they belong to a later run).
    const std::vector<Entry> hooks = s.hooks[Index(stage)];
    int failed = 0;
    for (const Entry& e : hooks) {
        try {
            e.hook();
        } catch (...) {
            ++failed;
            Utility::CatchedException::Log("AwakeStatic " + e.name, std::current_exception());
        }
    }
    return failed;
}

bool AwakeStatic::HasRun(StartupStage stage) {
    return S().ran[Index(stage)];
}

std::vector<std::string> AwakeStatic::HookNames(StartupStage stage) {
    std::vector<std::string> names;
    for (const Entry& e : S().hooks[Index(stage)])
        names.push_back(e.name);
    return names;
}

void AwakeStatic::Reset() {
    State& s = S();
    for (auto& h : s.hooks)
        h.clear();
    // The enabled switch is left as it was.
    s.ran = {};
}

AwakeStaticAttribute::AwakeStaticAttribute(std::string name, AwakeStatic::Hook hook, bool /*before_all*/) {
    AwakeStatic::Register(StartupStage::BeforeFirstScene, std::move(name), std::move(hook));
}

}  // namespace ZUV
