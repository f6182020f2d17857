/*
 * Implements the framework's shared helpers for random draws, stored time stamps, fades, hashes
 * and text. Random values come from the single stream in Stream, so each draw shifts the ones that
 * follow in other helpers. GetUID and SetCurrentTimeToPref write preferences and ask NextFrameCall
 * to save them; HasTimePassedSeconds reads such stamps back.
 */
#include "framework/utils/Utils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/CatchedException.h"
#include "framework/core/NextFrameCall.h"
#include "framework/utils/ConstSettings.h"

namespace ZUV::Utility {

Utility::RandomStream<std::mt19937>& Utils::Stream() {
    static RandomStream<std::mt19937> stream("framework");
    return stream;
}

bool Utils::EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool Utils::RandomBool() {
    return std::uniform_real_distribution<float>(0, 1)(Random()) > 0.5f;
}

// The 32 random hex digits are grouped 8-4-4-4-12, which makes 36 characters with the dashes. Once
// stored, the same text is returned on later calls and no numbers are drawn.
std::string Utils::GetUID() {
    constexpr std::string_view key = "UID";
    if (sq::PlayerPrefs::HasKey(key)) return sq::PlayerPrefs::GetString(key);
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string uid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) uid += '-';
        uid += "0123456789abcdef"[nibble(Random())];
    }
    sq::PlayerPrefs::SetString(key, uid);
    NextFrameCall::SavePrefs();
    return uid;
}

std::string Utils::Md5Sum(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // The high half of each byte goes first and zeros are kept: byte 0x0A gives "0a". The 16
        // bytes of an MD5 digest thus make 32 lowercase digits.
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 15];
    }
    while (hex.size() < 32)
        hex.insert(hex.begin(), '0');
    return hex;
}

void Utils::SetCurrentTimeToPref(const std::string& key) {
    sq::PlayerPrefs::SetString(key, std::to_string(sq::WallClock::NowMilliseconds()));
    NextFrameCall::SavePrefs();
}

// defVal answers for a missing stamp and for text that is not entirely a number. The comparison is
// strict: with stamp 1000 and 1.5 seconds, the answer turns true after 2500 ms.
bool Utils::HasTimePassedSeconds(const std::string& key, double seconds, bool defVal) {
    if (!sq::PlayerPrefs::HasKey(key)) return defVal;
    const std::string text = sq::PlayerPrefs::GetString(key);
    int64_t stamp = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return defVal;
    return double(sq::WallClock::NowMilliseconds()) > double(stamp) + seconds * 1000.0;
}

bool Utils::HasTimePassed(const std::string& key, double days, bool defVal) {
    return HasTimePassedSeconds(key, days * 86400.0, defVal);
}

void Utils::LogException(const std::exception& e, std::string_view prefix) {
    CatchedException::Log(prefix, e);
}

float Utils::GetClipLength(const sq::Animator& animator, std::string_view clipName) {
    if (auto controller = animator.runtimeAnimatorController())
        if (const auto* clip = controller->FindClip(clipName)) return clip->length;
    sq::Debug::LogError("Animator [" + animator.gameObject().name() +
                        "] have no clip with name: " + std::string(clipName));
    return 0;
}

// Moves alpha to the target at a constant speed in unscaled time, so a changed time scale does not
// affect the fade. The callback runs at the end even when there is no group.
sq::Coroutine Utils::FadeAction(sq::CanvasGroup* group, float target, float duration, Action callback,
                                bool toggle_object) {
    sq::Ref<sq::CanvasGroup> g(group);
    target = std::clamp(target, 0.0f, 1.0f);
    // The object is switched on before the fade so that it shows while alpha rises, and switched
    // off only after a fade to about 0. A target such as 0.5 leaves its active state alone.
    if (g && toggle_object && target > 0.99f) g->gameObject().SetActive(true);
    if (g && duration <= 0) {
        g->alpha = target;
    } else if (g) {
        const float speed = std::abs(target - g->alpha) / duration;
        // The group is tested again after each wait, as it may be gone by then. The last step
        // lands exactly on the target, which lets the != test end the loop: from 0 to 1 in 0.5 s
        // the speed is 2, so frames of 0.125 s add 0.25 and four suffice.
        while (g && g->alpha != target) {
            const float step = sq::Time::unscaledDeltaTime() * speed;
            g->alpha =
                std::abs(target - g->alpha) <= step ? target : g->alpha + (target > g->alpha ? step : -step);
            co_await sq::NextFrame;
        }
    }
    if (g && toggle_object && target < 0.01f) g->gameObject().SetActive(false);
    if (!callback.IsNull()) callback();
}

float Utils::CalcMultiplier(float current, float target, float duration) {
    return duration == 0 ? 0.0f : std::abs(target - current) / duration;
}

std::string Utils::UnencodeHtml(std::string_view text) {
    std::string out;
    size_t at = 0;
    for (;;) {
        const size_t start = text.find("&#", at);
        // For "a&#39;b" start is 1 and end is 5: "a" is copied, and the search goes on at "b".
        const size_t end = start == std::string_view::npos ? start : text.find(';', start + 2);
        if (end == std::string_view::npos) {
            out.append(text.substr(at));
            return out;
        }
        out.append(text.substr(at, start - at));
        at = end + 1;
    }
}

float Utils::GetAspectDelta(float min_aspect, float max_aspect) {
    sq::Camera* camera = sq::Camera::main();
    if (!camera) return 0;
    const float lo = std::min(min_aspect, max_aspect), hi = std::max(min_aspect, max_aspect);
    const float a = std::clamp(camera->aspect(), lo, hi);
    // Gives the place of the clamped aspect between the bounds, 0 at the lower and 1 at the
    // higher: bounds 1 and 2 with aspect 1.5 give (0.75 - 0.5) / 0.5 = 0.5.
    return (a / hi - lo / hi) / (1 - lo / hi);
}

// The platform is ignored, so iOS gets the identifier here, not the track id that
// GetApplicationAlias returns.
std::string Utils::GetApplicationBundle(sq::platform::DevicePlatform) {
    return ConstSettings::application_identifier;
}
sq::platform::DevicePlatform Utils::GetTargetPlatform() {
    return sq::platform::Device::Platform();
}

}  // namespace ZUV::Utility
