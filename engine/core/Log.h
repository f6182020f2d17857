#pragma once
// Log lines of four kinds, delivered to sinks and listeners. Callable from any thread;
// sinks and listeners run under one lock, in the calling thread.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

enum class LogType { Log, Warning, Error, Exception };

const char* LogTypeName(LogType type);

struct LogEntry {
    LogType type;
    std::string message;
    std::string stackTrace;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[Warning] message" style lines: Log to stdout, the rest to stderr.
class ConsoleLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

// Appends lines to a file; opening failures are reported once on stderr.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(const LogEntry& entry) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Keeps every entry, for tests.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text, LogType type) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogType type) const;
    void Clear();

private:
    std::vector<LogEntry> entries_;
    mutable std::mutex lock_;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Removes every sink, the console one included (tests that want silence).
    static void ClearSinks();
    // Restores the default: one console sink.
    static void ResetSinks();

    using Listener =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    // The log-listener hook; returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace sq
