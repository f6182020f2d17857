/*
 * Stands in for a native class: FindClass hands out a handle by name, and CallStatic picks the
 * method by its text, drives the haptic device and records the call. All of it shares one state
 * object, whose device is opened by the first rumble and kept until Reset.
 */
#include "platform/VibrationDevice.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace sq::platform {
namespace {

struct State {
    bool pluginInstalled = true;
    std::vector<VibrationDevice::Call> calls;
    SDL_Haptic* haptic = nullptr;
    bool hapticTried = false;
};

State& S() {
    static State s;
    return s;
}

// The first rumble-capable haptic device, opened once; none on machines without one.
SDL_Haptic* Haptic() {
    State& s = S();
    if (s.hapticTried) return s.haptic;
    // Set before the search, so a failed one is not repeated on every rumble; only Reset allows
    // another.
    s.hapticTried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics() && !s.haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            s.haptic = h;
        else if (h)
            SDL_HapticClose(h);
    }
    return s.haptic;
}

void Rumble(uint32_t milliseconds) {
    if (SDL_Haptic* h = Haptic()) SDL_HapticRumblePlay(h, 0.75f, milliseconds);
}

}  // namespace

void VibrationDevice::SetPluginInstalled(bool installed) {
    S().pluginInstalled = installed;
}

std::optional<VibrationDevice::NativeClass> VibrationDevice::FindClass(std::string_view name) {
    if (!S().pluginInstalled || name != plugin_class_name) return std::nullopt;
    return NativeClass{std::string(name)};
}

void VibrationDevice::CallStatic(const NativeClass& cls, std::string_view method,
                                 const std::vector<int64_t>& args) {
    if (method == "Vibrate") {
        if (args.size() != 1) throw std::runtime_error(cls.name + ".Vibrate takes one duration");
        if (args[0] > 0) Rumble(static_cast<uint32_t>(args[0]));
    } else if (method == "VibratePattern") {
        // The platform's pattern: wait, vibrate, wait, vibrate, ... in milliseconds; the
        // rumble plays the total of the vibrating parts.
        int64_t on = 0;
        // Odd positions are the vibrating parts: {0, 100, 50, 200} adds 100 and 200 and rumbles
        // for 300 ms.
        for (size_t i = 1; i < args.size(); i += 2)
            on += args[i];
        if (on > 0) Rumble(static_cast<uint32_t>(on));
    } else if (method == "Stop") {
        // Reads the stored handle instead of calling Haptic, so a stop never opens a device.
        if (SDL_Haptic* h = S().haptic) SDL_HapticRumbleStop(h);
    } else {
        throw std::runtime_error(cls.name + " has no static method " + std::string(method));
    }
    // Reached only when nothing was thrown; a call with a zero duration is recorded although
    // nothing rumbles.
    S().calls.push_back(Call{std::string(method), args});
}

const std::vector<VibrationDevice::Call>& VibrationDevice::Calls() {
    return S().calls;
}

void VibrationDevice::Reset() {
    State& s = S();
    // Closed before the assignment below, which overwrites the only copy of the handle.
    if (s.haptic) SDL_HapticClose(s.haptic);
    s = State{};
}

}  // namespace sq::platform
