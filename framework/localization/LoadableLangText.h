#pragma once
// Loads the text file of one language: from the build's resources, or, for an https
// location, from the cache under "<cache>/CachedText/" or by download (then cached). It
// reports exactly once through onDone, unless its format was refused.
//   auto load = std::make_shared<LoadableLangText>(settings.localized_text_path, format,
//       [](auto result, bool ok, Language lang) { ... }, Language::Russian);
//   load->LoadOnZeroScene();   // a loadable of the scene loader: the next change waits for it
// A download that has not finished after `download_timeout` seconds of unscaled time is
// aborted and counts as a failed load; a cached copy that does not read is deleted and the
// text is downloaded again. The downloader, the cache folder and the application version
// come from the platform; tests replace them (SetEnvironment).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/core/Language.h"
#include "framework/core/PathInfo.h"
#include "framework/core/TextFormat.h"
#include "framework/loading/LoadableObject.h"
#include "framework/localization/LocalizationText.h"

namespace ZUV::Localization {

// One running HTTP GET.
class TextDownload {
public:
    virtual ~TextDownload() = default;
    virtual bool isDone() = 0;
    // Empty when the transfer worked.
    virtual std::string error() = 0;
    virtual std::string text() = 0;
    virtual void Abort() {}
};

class LoadableLangText : public SceneManagement::LoadableObject {
public:
    using OnDone = std::function<void(std::unique_ptr<LocalizationText>, bool, Language)>;
    using Downloader =
        std::function<std::shared_ptr<TextDownload>(const std::string& url, float timeoutSeconds)>;
    struct Environment {
        Downloader downloader;           // none: every download fails
        std::string temporaryCachePath;  // the application's temporary cache folder
        std::string version = "1.0";     // a new version never reads an older cache file
    };

    static constexpr std::string_view cacheFolder = "/CachedText/";
    static constexpr float download_timeout = 30.0f;

    LoadableLangText(const Utility::PathInfo& path, TextFormat format, OnDone onDone,
                     Language targetLang = Language::None);

    TextFormat format() const { return format_; }
    Language targetLang() const { return targetLang_; }
    // An activity indicator: the fractional part of the game time.
    float progress() const override;

    // The load, one step per frame (run by the loadable's loader).
    sq::Coroutine GetInstruction() override;
    bool LoadFromResources();
    bool LoadFromCache(std::string& cachedPath);
    // "<cache>/CachedText/<last segment of url><version>.t"; none when the folder cannot be made.
    static std::optional<std::string> GetCachePath(std::string_view url);
    static bool IsValidURL(std::string_view identifier);
    // The resource part of the path for a language: prefix (for a language of the local
    // storage only its last two segments), the lower-case name, the postfix.
    static std::string PathResource(const Utility::PathInfo& path, Language lang);

    static void SetEnvironment(Environment environment);
    static Environment& environment();

private:
    void Finish(std::unique_ptr<LocalizationText> result, bool successfully);
    // TryParse that turns a throw into a failure with a log line.
    bool Parse(std::string_view content, std::unique_ptr<LocalizationText>& result, std::string_view what);

    TextFormat format_ = TextFormat::none;
    Language targetLang_ = Language::None;
    OnDone onDone_;
};

}  // namespace ZUV::Localization
