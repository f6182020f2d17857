#pragma once
// Key-based values the maker changes on a server without a new build, with defaults:
//   int limit = RemoteConfig::GetInt("MaxOffers", 3);
//   RemoteConfig::Update([] { Reload(); });   // once fresh values are active (at once if done)
// The service is a JSON object fetched over HTTPS from the configured address (or read from a
// local file, for tests). The values of the last fetch are kept in the data folder and active
// from the next start on, before that run's fetch ends. With no address, or off a mobile
// device, the always-empty InvalidService answers every default. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace ZUV {

class RemoteConfig {
public:
    using Callback = std::function<void()>;
    // Values of a dictionary: numbers as 64-bit integers or doubles, nested objects as JSON.
    using Value = std::variant<int64_t, double, std::string, bool, nlohmann::json>;
    using Dictionary = std::map<std::string, Value>;

    struct KeyNotFound : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    class IService {
    public:
        virtual ~IService() = default;
        virtual void AddOnUpdated(Callback callback) = 0;
        virtual void RemoveOnUpdated() = 0;
        virtual std::string GetString(const std::string& key) = 0;
        virtual int32_t GetInt(const std::string& key) = 0;
        virtual bool GetBool(const std::string& key) = 0;
        virtual Dictionary GetDictionary(const std::string& key) = 0;
        // As a loadable a transition waits for.
        virtual const std::string& identifier() const = 0;
        virtual bool isDone() const = 0;
        virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
    };

    // Where values come from: an https address, or a local file path. Before the first use.
    static void SetAddress(std::string address);
    static const std::string& address();
    // Seconds a fetch may take; a time-out counts as a failed fetch.
    static void SetTimeout(double seconds);

    static IService& GetService();
    static bool IsUpdated();
    static void Update(Callback callback);
    static std::string GetString(const std::string& key, const std::string& defaultValue,
                                 bool throwOnNotFound = false);
    static int32_t GetInt(const std::string& key, int32_t defaultValue, bool throwOnNotFound = false);
    static bool GetBool(const std::string& key, bool defaultValue, bool throwOnNotFound = false);
    static Dictionary GetDictionary(const std::string& key, const Dictionary* defaultValue = nullptr,
                                    bool throwOnNotFound = false);
    // Whether GetDictionary found one (for callers that tell "none" from "empty").
    static bool TryGetDictionary(const std::string& key, Dictionary& out);

    // The file in the data folder that keeps the last fetch.
    static std::string StoredValuesPath();
    // Forgets the service (tests, shutdown); the next use creates it again.
    static void Reset();

private:
    template <class T, class F>
    static T Ask(const std::string& key, T defaultValue, bool throwOnNotFound, F get);
    static inline std::unique_ptr<IService> service_;
    static inline std::string address_;
    static inline double timeout_ = 10;
};

// The stand-by service: every getter fails with KeyNotFound; always done.
class InvalidService : public RemoteConfig::IService {
public:
    void AddOnUpdated(RemoteConfig::Callback) override {}
    void RemoveOnUpdated() override {}
    std::string GetString(const std::string& key) override;
    int32_t GetInt(const std::string& key) override;
    bool GetBool(const std::string& key) override;
    RemoteConfig::Dictionary GetDictionary(const std::string& key) override;
    const std::string& identifier() const override;
    bool isDone() const override { return true; }
};

// The fetched service: stored values first, then the fetch; done whether or not it worked.
class ConfigService : public RemoteConfig::IService {
public:
    ConfigService(std::string address, double timeoutSeconds);
    ~ConfigService() override;
    void AddOnUpdated(RemoteConfig::Callback callback) override;
    void RemoveOnUpdated() override { listeners_.clear(); }
    std::string GetString(const std::string& key) override;
    int32_t GetInt(const std::string& key) override;
    bool GetBool(const std::string& key) override;
    RemoteConfig::Dictionary GetDictionary(const std::string& key) override;
    const std::string& identifier() const override;
    bool isDone() const override { return isDone_; }

private:
    void OnFetched(bool ok, const std::string& body, const std::string& error);
    const nlohmann::json& Find(const std::string& key) const;

    nlohmann::json values_ = nlohmann::json::object();
    std::vector<RemoteConfig::Callback> listeners_;
    bool isDone_ = false;
    uint64_t request_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ZUV
