/*
 * Loads the text table of one language and hands the parsed result to a callback. The constructor
 * builds an identifier from path and language; GetInstruction, run as a coroutine, treats a valid
 * https address as a remote source and anything else as a resource name. A remote load tries the
 * cache file first, then downloads under a time limit and stores a body that parsed for later
 * loads. Downloader, cache folder and version come from one shared environment.
 */
#include "framework/localization/LoadableLangText.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/TextAsset.h"
#include "framework/core/CatchedException.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/ZUVDebug.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "platform/DeviceFolders.h"
#include "platform/HttpClient.h"

namespace ZUV::Localization {
namespace fs = std::filesystem;
namespace {

void Report(std::string_view prefix, const std::exception& e) {
    Utility::CatchedException::Log(prefix, e);
}

std::string FormatName(TextFormat f) {
    switch (f) {
        case TextFormat::none:
            return "none";
        case TextFormat::JsonSingleRoot:
            return "JsonSingleRoot";
        case TextFormat::XmlSingleRoot:
            return "XmlSingleRoot";
        case TextFormat::Obsolete:
            return "Obsolete";
        case TextFormat::JsonSeveralRoot:
            return "JsonSeveralRoot";
        case TextFormat::XmlSeveralRoot:
            return "XmlSeveralRoot";
    }
    return std::to_string(int(f));
}

}  // namespace

LoadableLangText::LoadableLangText(const Utility::PathInfo& path, TextFormat format, OnDone onDone,
                                   Language targetLang) {
    identifier_ = PathResource(path, targetLang);
    // A refused format leaves onDone_ unset, so Finish then has nobody to call.
    if (format == TextFormat::none || format == TextFormat::Obsolete) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization,
                                  "LoadableLangText are not supported text format " + FormatName(format));
        return;
    }
    format_ = format;
    targetLang_ = targetLang;
    onDone_ = std::move(onDone);
}

float LoadableLangText::progress() const {
    // There is no byte count behind this value: it is the fraction of the current second, so at
    // 12.75 seconds it is 0.75, and it starts again each second.
    double t = sq::Time::timeAsDouble();
    return std::clamp(float(t - std::floor(t)), 0.0f, 1.0f);
}

void LoadableLangText::Finish(std::unique_ptr<LocalizationText> result, bool successfully) {
    if (onDone_) onDone_(std::move(result), successfully, targetLang_);
}

bool LoadableLangText::Parse(std::string_view content, std::unique_ptr<LocalizationText>& result,
                             std::string_view what) {
    // An exception from the parser is logged and turned into false with an empty result, so bad
    // cached text leads to a download instead of ending the coroutine.
    try {
        return LocalizationText::TryParse(content, format_, result, LanguageName(targetLang_));
    } catch (const std::exception& e) {
        Report(std::string(what), e);
        result.reset();
        return false;
    }
}

sq::Coroutine LoadableLangText::GetInstruction() {
    if (!IsValidURL(std::string_view(identifier_))) {
        // LoadFromResources reports its own success, so only the failure is reported here.
        if (!LoadFromResources()) Finish(nullptr, false);
        co_return;
    }
    std::string cachedPath;
    if (LoadFromCache(cachedPath)) co_return;
    std::string url = identifier_ + LocalizationManager::FileExtension(format_);
    std::shared_ptr<TextDownload> request;
    if (environment().downloader) request = environment().downloader(url, download_timeout);
    // Unscaled time keeps the limit real when the game is paused or slowed, and it also holds for
    // a replaced downloader that ignores its timeout.
    const double deadline = sq::Time::unscaledTimeAsDouble() + download_timeout;
    bool finished = false;
    // isDone is asked before the clock, so an answer that is there when the time runs out still
    // counts. A null request skips the loop.
    while (request && !(finished = request->isDone()) && sq::Time::unscaledTimeAsDouble() < deadline)
        co_await sq::NextFrame;
    std::unique_ptr<LocalizationText> result;
    bool success = false;
    std::string body;
    if (!request) {
        ZUVDebugExtensions::Warning(ZUVDebug::Localization, "LoadableLangText: no downloader for " + url);
    } else if (!finished) {
        request->Abort();
        ZUVDebugExtensions::Warning(ZUVDebug::Localization, "LoadableLangText: download timed out " + url);
    } else if (std::string error = request->error(); !error.empty()) {
        ZUVDebugExtensions::Warning(ZUVDebug::Localization,
                                    "LoadableLangText: download failed " + url + ": " + error);
    } else {
        body = request->text();
        if (!body.empty())
            success = Parse(body, result, "LoadableLangText: could not read download " + url + "\n");
    }
    // The result is delivered before the cache is written, and a write error is only logged, so a
    // full disk costs the cache and not the text. After the await the code uses the coroutine's
    // own variables and no fields of the object.
    Finish(std::move(result), success);
    co_await sq::NextFrame;
    if (success && !cachedPath.empty()) {
        try {
            std::ofstream out(cachedPath, std::ios::binary | std::ios::trunc);
            out << body;
            // Closing before the test flushes the buffer, so an error in the last write is seen
            // too.
            out.close();
            if (!out) throw std::runtime_error("cannot write " + cachedPath);
        } catch (const std::exception& e) {
            Report("LoadableLangText: Write cache error:", e);
        }
    }
}

bool LoadableLangText::LoadFromResources() {
    try {
        std::optional<std::string> content = sq::TextAsset::Load(identifier_);
        if (!content) return false;
        std::unique_ptr<LocalizationText> result;
        if (!LocalizationText::TryParse(*content, format_, result, LanguageName(targetLang_))) return false;
        Finish(std::move(result), true);
        return true;
    } catch (const std::exception& e) {
        Report("LoadableLangText: could not read resources " + identifier_ + "\n", e);
        return false;
    }
}

bool LoadableLangText::LoadFromCache(std::string& cachedPath) {
    std::optional<std::string> path = GetCachePath(identifier_);
    // Set even when the load fails, because GetInstruction writes the download to this path; empty
    // means there is no usable cache folder.
    cachedPath = path.value_or("");
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec)) return false;
    std::string content;
    try {
        std::ifstream in(*path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + *path);
        std::ostringstream ss;
        ss << in.rdbuf();
        content = ss.str();
    } catch (const std::exception& e) {
        Report("LoadableLangText: Read cache error:", e);
        content.clear();
    }
    std::unique_ptr<LocalizationText> result;
    // A cached text that parses ends the load without asking the server, so new remote text is
    // fetched only when the file name changes or the file is gone.
    if (!content.empty() && Parse(content, result, "LoadableLangText: Read cache error:")) {
        Finish(std::move(result), true);
        return true;
    }
    // Unusable text is deleted so that the next load does not meet it again. For a file already
    // gone, remove gives false without an error code, and nothing is logged.
    if (!fs::remove(*path, ec) && ec)
        Report("LoadableLangText: Delete cache error:", std::runtime_error(ec.message() + ": " + *path));
    return false;
}

std::optional<std::string> LoadableLangText::GetCachePath(std::string_view url) {
    const Environment& env = environment();
    // Empty: the platform's cache folder.
    const std::string root = env.temporaryCachePath.empty()
                                 ? sq::platform::DeviceFolders::TemporaryCachePath()
                                 : env.temporaryCachePath;
    std::string folder = root + std::string(cacheFolder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so the error code decides
    // and not its result.
    if (ec || !fs::is_directory(folder, ec)) {
        Report("LoadableLangText", std::runtime_error("cannot make the cache folder " + folder));
        return std::nullopt;
    }
    size_t slash = url.find_last_of('/');
    std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    // No separator is added, so cacheFolder has to bring its own. A last segment of texts_russian
    // with version 1.0 becomes texts_russian1.0.t, and a new version looks for a new file.
    return folder + std::string(segment) + env.version + ".t";
}

bool LoadableLangText::IsValidURL(std::string_view id) {
    constexpr std::string_view scheme = "https://";
    if (id.size() <= scheme.size() || id.substr(0, scheme.size()) != scheme) return false;
    std::string_view rest = id.substr(scheme.size());
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == ':' || host.front() == '.') return false;
    // The cast matters where char is signed: bytes above 127 would be negative there and be taken
    // for control characters.
    for (char c : id)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\\' || c == '"' || c == '<' || c == '>')
            return false;
    return true;
}

std::string LoadableLangText::PathResource(const Utility::PathInfo& path, Language lang) {
    std::string prefix = path.prefix;
    // A locally stored language keeps only the last folder and the start of the file name: the
    // prefix a/b/c_ becomes b/c_, and Russian then gives b/c_russian before the postfix. This also
    // cuts the scheme off a remote prefix, so GetInstruction turns to the resources. A prefix with
    // one slash stays whole.
    if (Languages::IsLocalStorage(lang)) {
        size_t last = prefix.find_last_of('/');
        if (last != std::string::npos && last > 0) {
            size_t before = prefix.find_last_of('/', last - 1);
            if (before != std::string::npos) prefix = prefix.substr(before + 1);
        }
    }
    return prefix + LocalizationStorage::ToLower(LanguageName(lang)) + path.postfix;
}

namespace {

// One GET through the platform's client; the answer arrives on the main thread.
class HttpTextDownload : public TextDownload {
public:
    HttpTextDownload(const std::string& url, float timeoutSeconds) : state_(std::make_shared<State>()) {
        sq::platform::HttpRequest request(url);
        request.timeoutSeconds = timeoutSeconds;
        // The callback holds its own share of the state, so an answer that comes after this object
        // is gone still writes to live memory.
        id_ = sq::platform::HttpClient::Get(request, [state = state_](const sq::platform::HttpResponse& r) {
            state->done = true;
            state->response = r;
        });
    }
    ~HttpTextDownload() override { Abort(); }
    bool isDone() override { return state_->done; }
    std::string error() override {
        const sq::platform::HttpResponse& r = state_->response;
        if (r.ok) return {};
        return r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error;
    }
    std::string text() override { return state_->response.body; }
    void Abort() override {
        // A finished or already cancelled request is left alone, so the destructor can call this
        // again after an explicit Abort.
        if (!state_->done && id_) sq::platform::HttpClient::Cancel(id_);
        id_ = 0;
    }

private:
    struct State {
        bool done = false;
        sq::platform::HttpResponse response;
    };
    std::shared_ptr<State> state_;
    uint64_t id_ = 0;
};

std::shared_ptr<TextDownload> HttpGet(const std::string& url, float timeoutSeconds) {
    return std::make_shared<HttpTextDownload>(url, timeoutSeconds);
}

}  // namespace

void LoadableLangText::SetEnvironment(Environment env) {
    // Only a missing downloader is filled in; the other fields replace the old ones even when they
    // are empty.
    if (!env.downloader) env.downloader = &HttpGet;
    environment() = std::move(env);
}

LoadableLangText::Environment& LoadableLangText::environment() {
    static Environment env{&HttpGet, std::string(), "1.0"};
    return env;
}

}  // namespace ZUV::Localization
