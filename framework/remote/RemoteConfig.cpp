/*
 * Answers typed look-ups by key from a JSON object of settings. The static RemoteConfig functions
 * create a service on first use and turn its exceptions into the caller's default. ConfigService
 * starts with the values stored by the last fetch, replaces them when a new answer arrives and
 * then releases the waiting callbacks; InvalidService stands in where no source can be used and
 * finds no key.
 */
#include "framework/remote/RemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Engine.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"
#include "platform/DeviceFolders.h"
#include "platform/DevicePlatform.h"
#include "platform/HttpClient.h"

namespace ZUV {

using json = nlohmann::json;

namespace {

const std::string kInvalidId = "RemoteConfig update";
const std::string kServiceId = "Remote Config update";

// Being noreturn, it lets the InvalidService getters end without a return value.
[[noreturn]] void NotFound(const std::string& key) {
    throw RemoteConfig::KeyNotFound("Remote config key not found: " + key);
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Only a JSON object counts as values.
bool ParseValues(const std::string& text, json& out) {
    // The false turns parse exceptions off, so bad text gives a discarded value. out is written
    // only on success, and the caller's earlier values survive a failure.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    out = std::move(parsed);
    return true;
}

// Whole numbers become int64_t and others double, so 3 and 3.0 give different types. Null, arrays
// and nested objects stay JSON.
RemoteConfig::Value ToValue(const json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) return v.get<std::string>();
    return v;
}

// Outlives the service: Reset drops only service_, and the connection is made again only when it
// is no longer connected.
sq::Connection g_resetHook;

}  // namespace

void RemoteConfig::SetAddress(std::string address) {
    address_ = std::move(address);
}

const std::string& RemoteConfig::address() {
    return address_;
}

void RemoteConfig::SetTimeout(double seconds) {
    timeout_ = seconds;
}

std::string RemoteConfig::StoredValuesPath() {
    return (std::filesystem::path(sq::platform::DeviceFolders::PersistentDataPath()) / "RemoteConfig.json")
        .string();
}

// The choice is made once and kept until Reset, so an address or time-out set after the first
// look-up has no effect on the running service. If the ConfigService constructor throws, the error
// is logged and InvalidService takes over.
RemoteConfig::IService& RemoteConfig::GetService() {
    if (service_) return *service_;
    if (!g_resetHook.Connected()) g_resetHook = sq::Engine::OnReset([] { Reset(); });
    if (sq::platform::Device::IsMobile() && !address_.empty()) {
        try {
            service_ = std::make_unique<ConfigService>(address_, timeout_);
        } catch (const std::exception& e) {
            ZUVDebugExtensions::Exception(ZUVDebug::Analytics, "Remote config service", e);
        }
    }
    if (!service_) service_ = std::make_unique<InvalidService>();
    return *service_;
}

// Does not create the service, so it is false until something else has asked for one.
bool RemoteConfig::IsUpdated() {
    return service_ && service_->isDone();
}

// Also starts the fetch if nothing has yet. When the service is already done, the callback runs
// inside this call, before it returns.
void RemoteConfig::Update(Callback callback) {
    IService& s = GetService();
    if (!s.isDone())
        s.AddOnUpdated(std::move(callback));
    else if (callback)
        callback();
}

template <class T, class F>
T RemoteConfig::Ask(const std::string&, T defaultValue, bool throwOnNotFound, F get) {
    try {
        return get(GetService());
    } catch (const std::exception&) {
        if (throwOnNotFound) throw;
        return defaultValue;
    }
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& d, bool t) {
    return Ask<std::string>(key, d, t, [&](IService& s) { return s.GetString(key); });
}

int32_t RemoteConfig::GetInt(const std::string& key, int32_t d, bool t) {
    return Ask<int32_t>(key, d, t, [&](IService& s) { return s.GetInt(key); });
}

bool RemoteConfig::GetBool(const std::string& key, bool d, bool t) {
    return Ask<bool>(key, d, t, [&](IService& s) { return s.GetBool(key); });
}

RemoteConfig::Dictionary RemoteConfig::GetDictionary(const std::string& key, const Dictionary* d, bool t) {
    // A null default stands for an empty dictionary.
    return Ask<Dictionary>(key, d ? *d : Dictionary{}, t, [&](IService& s) { return s.GetDictionary(key); });
}

bool RemoteConfig::TryGetDictionary(const std::string& key, Dictionary& out) {
    try {
        // The look-up throws before the assignment, so out keeps its content on failure.
        out = GetService().GetDictionary(key);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RemoteConfig::Reset() {
    service_.reset();
}

std::string InvalidService::GetString(const std::string& key) {
    NotFound(key);
}
int32_t InvalidService::GetInt(const std::string& key) {
    NotFound(key);
}
bool InvalidService::GetBool(const std::string& key) {
    NotFound(key);
}
RemoteConfig::Dictionary InvalidService::GetDictionary(const std::string& key) {
    NotFound(key);
}
const std::string& InvalidService::identifier() const {
    return kInvalidId;
}

ConfigService::ConfigService(std::string address, double timeoutSeconds) {
    // The values of the last fetch are active at once.
    std::string stored;
    if (ReadFile(RemoteConfig::StoredValuesPath(), stored) && !ParseValues(stored, values_))
        ZUVDebugExtensions::Warning(ZUVDebug::Analytics,
                                    "Stored remote values unreadable; defaults until the fetch");
    // Anything but an https address is taken as a file path. That file is read right here, so the
    // service is already done when the constructor returns.
    if (!sq::platform::HttpClient::IsHttpsUrl(address)) {
        // A local file: the test and offline source.
        std::string text;
        const bool ok = ReadFile(address, text);
        OnFetched(ok, text, ok ? "" : "cannot read " + address);
        return;
    }
    // The answer comes back through the next-frame queue, whose agent only the main thread makes.
    Utility::NextFrameCall::CheckAgent();
    sq::platform::HttpRequest request(address);
    request.timeoutSeconds = timeoutSeconds;
    // The answer may arrive after the service is destroyed. The callback holds only this weak
    // reference and leaves before it touches the object.
    std::weak_ptr<bool> alive = alive_;
    request_ =
        sq::platform::HttpClient::Get(std::move(request), [this, alive](const sq::platform::HttpResponse& r) {
            if (alive.expired()) return;
            OnFetched(r.ok, r.body, r.timedOut ? "timed out" : r.error);
        });
}

ConfigService::~ConfigService() {
    if (request_) sq::platform::HttpClient::Cancel(request_);
}

// On the main thread: the done flag and the listener hand-over happen together, so a callback
// added before this point is queued and one added after it is called at once.
void ConfigService::OnFetched(bool ok, const std::string& body, const std::string& error) {
    // Cleared so that the destructor does not cancel a request that has finished.
    request_ = 0;
    json fetched;
    if (ok && ParseValues(body, fetched)) {
        // The new object replaces the old one whole, without a merge: a key missing from the
        // answer is gone. After a failed fetch the stored values stay active.
        values_ = std::move(fetched);
        std::ofstream out(RemoteConfig::StoredValuesPath(), std::ios::binary | std::ios::trunc);
        out << values_.dump();
        if (!out)
            ZUVDebugExtensions::Warning(ZUVDebug::Analytics, "Remote values not kept for the next start");
    } else {
        ZUVDebugExtensions::Warning(ZUVDebug::Analytics, "Remote values fetch failed: " +
                                                             (ok ? std::string("not a JSON object") : error));
    }
    // Set after a failure too, so waiting callers go on with stored values or defaults instead of
    // waiting forever.
    isDone_ = true;
    // The list is moved out and emptied, so each callback is handed over once; it runs through the
    // next-frame queue and not inside this method.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& l : listeners)
        Utility::NextFrameCall::Add(std::move(l));
}

void ConfigService::AddOnUpdated(RemoteConfig::Callback callback) {
    if (callback) listeners_.push_back(std::move(callback));
}

// The reference points into values_ and is valid only until a fetch replaces them, so the getters
// copy what they need before they return.
const json& ConfigService::Find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) NotFound(key);
    return *it;
}

std::string ConfigService::GetString(const std::string& key) {
    const json& v = Find(key);
    // Other types come back as their JSON text: the number 5 gives "5" and true gives "true".
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Accepts whole numbers and text such as "42"; a fraction such as 3.5 throws. The value is read as
// 64 bits first, so 3000000000 is caught by the range check instead of wrapping to a negative
// number.
int32_t ConfigService::GetInt(const std::string& key) {
    const json& v = Find(key);
    int64_t n = 0;
    if (v.is_number_integer())
        n = v.get<int64_t>();
    else if (v.is_string())
        n = std::stoll(v.get<std::string>());
    else
        throw std::invalid_argument("Remote config value is no integer: " + key);
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        throw std::out_of_range("Remote config value out of the 32-bit range: " + key);
    return static_cast<int32_t>(n);
}

bool ConfigService::GetBool(const std::string& key) {
    const json& v = Find(key);
    if (v.is_boolean()) return v.get<bool>();
    // Only these two exact spellings count as text; "True", "1" and the number 1 throw.
    if (v.is_string() && (v == "true" || v == "false")) return v == "true";
    throw std::invalid_argument("Remote config value is no boolean: " + key);
}

// The value may be an object or a string that holds the text of one, so {"a":1} and "{\"a\":1}"
// give the same dictionary. Only the top level is converted, and nested objects stay JSON.
RemoteConfig::Dictionary ConfigService::GetDictionary(const std::string& key) {
    const json& v = Find(key);
    json object;
    if (v.is_object())
        object = v;
    else if (!v.is_string() || !ParseValues(v.get<std::string>(), object))
        throw std::invalid_argument("Remote config value is no JSON object: " + key);
    RemoteConfig::Dictionary d;
    for (auto& [k, item] : object.items())
        d[k] = ToValue(item);
    return d;
}

const std::string& ConfigService::identifier() const {
    return kServiceId;
}

}  // namespace ZUV
