#pragma once
// Small shared helpers of the framework: shuffles and copies, random picks, text dumps,
// hashes, the device's stable id, time stamps kept in preferences, fades of a canvas group.
// Random draws come from one stream of the run's seed (SetSeed restarts it alone, for tests).
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/core/Delegate.h"
#include "framework/utils/RandomSeed.h"
#include "platform/DevicePlatform.h"

namespace sq {
class Animator;
class CanvasGroup;
}  // namespace sq

namespace ZUV::Utility {

class Utils {
public:
    static std::mt19937& Random() { return Stream().Get(); }
    static void SetSeed(uint32_t seed) { Stream().Seed(seed); }
    static int RandomRange(int lo, int hi) {  // lo..hi-1
        return std::uniform_int_distribution<int>(lo, hi - 1)(Random());
    }

    // Fisher-Yates from the end.
    template <class T>
    static void ShuffleThis(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1; --n)
            std::swap(list[n - 1], list[size_t(RandomRange(0, int(n)))]);
    }
    template <class T>
    static std::vector<T> Shuffle(std::vector<T> list, bool create_copy = true) {
        (void)create_copy;
        ShuffleThis(list);
        return list;
    }
    template <class T>
    static std::vector<T> CopyAndAddToEnd(const std::vector<T>& array, T element) {
        std::vector<T> r = array;
        r.push_back(std::move(element));
        return r;
    }
    template <class T>
    static std::vector<T> CopyAndRemoveAt(const std::vector<T>& array, int index) {
        std::vector<T> r = array;
        if (index >= 0 && index < int(r.size())) r.erase(r.begin() + index);
        return r;
    }
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("Get Random Element from empty list");
        return list[size_t(RandomRange(0, int(list.size())))];
    }
    // From a drawn start, forward with wrap-around to the first match; the start when none.
    template <class T>
    static int GetRandomIndex(const std::vector<T>& list, const std::function<bool(const T&)>& predicate) {
        if (list.empty()) throw std::invalid_argument("Get Random Element from empty list");
        const int start = RandomRange(0, int(list.size()));
        for (size_t k = 0; k < list.size(); ++k) {
            const int i = int((size_t(start) + k) % list.size());
            if (predicate(list[size_t(i)])) return i;
        }
        return start;
    }
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& list,
                                     const std::function<bool(const T&)>& predicate) {
        return list[size_t(GetRandomIndex(list, predicate))];
    }
    // Case-insensitive parse against the value names; `def` when none matches.
    template <class E>
    static E ToEnum(std::string_view text, const std::vector<std::pair<std::string_view, E>>& names, E def) {
        for (auto& [n, v] : names)
            if (EqualsNoCase(n, text)) return v;
        return def;
    }
    template <class T>
    static std::string ConvertToString(const std::vector<T>& list) {
        std::ostringstream s;
        s << "Length = " << list.size() << "\n" << EnumerableToString(list);
        return s.str();
    }
    template <class K, class V>
    static std::string ConvertToString(const std::map<K, V>& map) {
        std::ostringstream s;
        s << "Length = " << map.size() << "\n";
        for (auto& [k, v] : map)
            s << k << ":\t" << v << "\n";
        return s.str();
    }
    template <class T>
    static std::string EnumerableToString(const std::vector<T>& list) {
        std::ostringstream s;
        for (size_t i = 0; i < list.size(); ++i)
            s << i << ":\t" << list[i] << "\n";
        return s.str();
    }

    static bool RandomBool();
    // The preference "UID", or a new GUID text stored there (flushed next frame).
    static std::string GetUID();
    static std::string Md5Sum(std::string_view text);
    // Stores now as UTC milliseconds since 1970 in decimal text (flushed next frame), so a
    // time-zone or daylight-saving change never moves it.
    static void SetCurrentTimeToPref(const std::string& key);
    static bool HasTimePassed(const std::string& key, double days, bool defVal);
    static bool HasTimePassedSeconds(const std::string& key, double seconds, bool defVal);
    static void LogException(const std::exception& e, std::string_view prefix);
    static float GetClipLength(const sq::Animator& animator, std::string_view clipName);
    static sq::Coroutine FadeAction(sq::CanvasGroup* group, float target, float duration, Action callback,
                                    bool toggle_object);
    static float CalcMultiplier(float current, float target, float duration);
    // Removes every "&#...;"; from a "&#" without ";" on, the text is kept as it is.
    static std::string UnencodeHtml(std::string_view text);
    // 0 without a main camera.
    static float GetAspectDelta(float min_aspect, float max_aspect);
    static std::string GetApplicationBundle(sq::platform::DevicePlatform platform);
    static sq::platform::DevicePlatform GetTargetPlatform();
    static constexpr bool isEditor = false;

    static bool EqualsNoCase(std::string_view a, std::string_view b);

private:
    static RandomStream<std::mt19937>& Stream();
};

}  // namespace ZUV::Utility
