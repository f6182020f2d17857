/*
 * Decides which framework messages reach the log and puts the channel tag in front of them. A
 * table holds one atomic override byte per channel number; IsEnabled reads it through GetOverride
 * and falls back to ChannelDefault when the byte is unset. Log passes that check before it writes,
 * while Warning, Error and Exception go straight out. SetEnabled changes a single byte, the toggle
 * and ClearOverrides the whole table.
 */
#include "framework/core/ZUVDebug.h"

#include <cxxabi.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "framework/core/CatchedException.h"
#include "framework/core/DevelopmentBuild.h"
#include "framework/core/ZUVSettings.h"

namespace ZUV {

namespace {

// Written by the main thread, read wherever a line is logged.
std::array<std::atomic<uint8_t>, ZUVDebugExtensions::kChannelCount> overrides{};

// Checks the range before indexing: numbers outside 0 to 7 give null, so a cast value such as 8
// never reaches the array. The unused 5 does have a slot.
std::atomic<uint8_t>* Slot(ZUVDebug channel) {
    auto i = static_cast<int32_t>(channel);
    return i >= 0 && i < ZUVDebugExtensions::kChannelCount ? &overrides[static_cast<size_t>(i)] : nullptr;
}

bool ChannelDefault(ZUVDebug channel) {
    switch (channel) {
        case ZUVDebug::Audio:
            return ZUVSettings::settings().audio_controller_debug;
        case ZUVDebug::SceneLoader:
            return ZUVSettings::settings().scene_loader_debug;
        case ZUVDebug::Analytics:
            return false;
        case ZUVDebug::Game:
        case ZUVDebug::ADS:
        case ZUVDebug::AssetBundles:
        case ZUVDebug::Localization:
            return DevelopmentBuild::IsOn();
    }
    // Reached by numbers that name no channel, such as 5. The switch has no default label, so a
    // compiler can warn when a new enum value is not handled above.
    return DevelopmentBuild::IsOn();
}

}  // namespace

std::string ZUVDebugExtensions::ChannelName(ZUVDebug channel) {
    switch (channel) {
        case ZUVDebug::Game:
            return "Game";
        case ZUVDebug::ADS:
            return "ADS";
        case ZUVDebug::Audio:
            return "Audio";
        case ZUVDebug::Analytics:
            return "Analytics";
        case ZUVDebug::AssetBundles:
            return "AssetBundles";
        case ZUVDebug::SceneLoader:
            return "SceneLoader";
        case ZUVDebug::Localization:
            return "Localization";
    }
    return std::to_string(static_cast<int32_t>(channel));
}

std::string ZUVDebugExtensions::GetTag(ZUVDebug channel) {
    return "ZUV " + ChannelName(channel) + " \u25BA ";
}

std::string ZUVDebugExtensions::GetColoredTag(std::string_view tag, std::string_view colour) {
    return "<color=#" + std::string(colour) + "><b>" + std::string(tag) + " \u25BA </b></color>";
}

bool ZUVDebugExtensions::IsEnabled(ZUVDebug channel) {
    switch (GetOverride(channel)) {
        case kForcedOn:
            return true;
        case kForcedOff:
            return false;
        default:
            return ChannelDefault(channel);
    }
}

void ZUVDebugExtensions::SetEnabled(ZUVDebug channel, bool on) {
    // Relaxed order is enough because no other data is published through the byte. A channel
    // without a slot is ignored, and GetOverride reports it as unset.
    if (auto* s = Slot(channel)) s->store(on ? kForcedOn : kForcedOff, std::memory_order_relaxed);
}

uint8_t ZUVDebugExtensions::GetOverride(ZUVDebug channel) {
    auto* s = Slot(channel);
    return s ? s->load(std::memory_order_relaxed) : kNotSet;
}

void ZUVDebugExtensions::ClearOverrides() {
    for (auto& o : overrides)
        o.store(kNotSet, std::memory_order_relaxed);
}

bool ZUVDebugExtensions::DebugToggleIsOn() {
    // Game stands for the whole table here: forcing on Game alone through SetEnabled also shows
    // the toggle as on.
    return GetOverride(ZUVDebug::Game) == kForcedOn;
}

void ZUVDebugExtensions::SetDebugToggle(bool on) {
    // Off stores kNotSet, not kForcedOff, so it also wipes what SetEnabled chose: Analytics forced
    // off and Audio forced on both return to their defaults.
    for (auto& o : overrides)
        o.store(on ? kForcedOn : kNotSet, std::memory_order_relaxed);
}

void ZUVDebugExtensions::Log(ZUVDebug channel, std::string_view message) {
    if (IsEnabled(channel)) WriteLog(GetTag(channel) + std::string(message));
}

void ZUVDebugExtensions::Warning(ZUVDebug channel, std::string_view message) {
    sq::Debug::LogWarning(GetTag(channel) + std::string(message));
}

void ZUVDebugExtensions::Error(ZUVDebug channel, std::string_view message) {
    sq::Debug::LogError(GetTag(channel) + std::string(message));
}

void ZUVDebugExtensions::Exception(ZUVDebug channel, std::string_view message, const std::exception& e) {
    Utility::CatchedException::Log(GetTag(channel) + std::string(message), e);
}

void ZUVDebugExtensions::Exception(ZUVDebug channel, std::string_view message, std::exception_ptr e) {
    Utility::CatchedException::Log(GetTag(channel) + std::string(message), std::move(e));
}

void ZUVDebugExtensions::WriteLog(const std::string& line) {
    sq::Debug::Log(line);
}

std::string ZUVDebugExtensions::DemangledName(const std::type_info& type) {
    int status = 0;
    // With a null buffer __cxa_demangle allocates the result with malloc, so the deleter must be
    // free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace ZUV
