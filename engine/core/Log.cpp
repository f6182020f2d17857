/*
 * Delivers each log line, under one recursive lock, first to the sinks and then to the listeners.
 * The Debug helpers all go through Debug::Write, which builds a single LogEntry and passes it to
 * both groups. The console and file sinks turn the entry into text with FormatLine, while the
 * capture sink stores it behind a lock of its own. The lists of sinks and listeners are changed
 * under the same lock that Write holds, so a change from another thread waits until the current
 * line is delivered.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace sq {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

// A warning "low" with stack trace "f" becomes "[Warning] low", a line break and "f"; a plain Log
// entry gets no prefix. No line end is added here, the sinks do that.
static std::string FormatLine(const LogEntry& e) {
    std::string line;
    if (e.type != LogType::Log) line = std::string("[") + LogTypeName(e.type) + "] ";
    line += e.message;
    if (!e.stackTrace.empty()) line += "\n" + e.stackTrace;
    return line;
}

void ConsoleLogSink::Write(const LogEntry& e) {
    std::FILE* out = e.type == LogType::Log ? stdout : stderr;
    std::fprintf(out, "%s\n", FormatLine(e).c_str());
    // Flushed per line so that the last messages are not stuck in the buffer if the process dies.
    std::fflush(out);
}

struct FileLogSink::Impl {
    std::ofstream file;
};

FileLogSink::FileLogSink(const std::string& path) : impl_(std::make_unique<Impl>()) {
    // Append mode keeps what earlier runs wrote. A failed open leaves the stream in its failed
    // state, which Write tests before each line.
    impl_->file.open(path, std::ios::app);
    if (!impl_->file)
        std::fprintf(stderr, "[Error] cannot open log file %s; file logging is off\n", path.c_str());
}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
FileLogSink::~FileLogSink() = default;

void FileLogSink::Write(const LogEntry& e) {
    if (impl_->file) impl_->file << FormatLine(e) << '\n' << std::flush;
}

void CaptureLogSink::Write(const LogEntry& e) {
    std::lock_guard lock(lock_);
    entries_.push_back(e);
}
std::vector<LogEntry> CaptureLogSink::Entries() const {
    // Returns a copy, so the caller can walk it while other threads go on logging.
    std::lock_guard lock(lock_);
    return entries_;
}
bool CaptureLogSink::Contains(std::string_view text, LogType type) const {
    std::lock_guard lock(lock_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        // The match is a case-sensitive substring search in the message only; the stack trace is
        // not searched.
        return e.type == type && e.message.find(text) != std::string::npos;
    });
}
bool CaptureLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(lock_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}
size_t CaptureLogSink::Count(LogType type) const {
    std::lock_guard lock(lock_);
    return std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.type == type; });
}
void CaptureLogSink::Clear() {
    std::lock_guard lock(lock_);
    entries_.clear();
}

namespace {
struct LogState {
    std::recursive_mutex mutex;  // a listener may log again
    std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<ConsoleLogSink>()};
    std::vector<std::pair<int, Debug::Listener>> listeners;
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer listener.
    int nextId = 1;
    int depth = 0;
};
LogState& State() {
    static LogState* s = new LogState();  // outlives static destructors that still log
    return *s;
}
}  // namespace

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The views may point into a caller's temporary buffer; the entry owns its text, so sinks can
    // keep copies and listeners get real strings.
    LogEntry entry{type, std::string(message), std::string(stackTrace)};
    for (auto& sink : s.sinks)
        sink->Write(entry);
    // Depths 0 to 4 pass: a listener that logs on each call is run five levels deep, and the sixth
    // nested line reaches the sinks only.
    if (s.depth > 4) return;  // a listener that logs on every line must not recurse forever
    ++s.depth;
    // Iterates over a copy because a listener may add or remove listeners; the recursive lock lets
    // it in, and changing the live vector would break the loop. A listener removed meanwhile still
    // gets this line.
    auto listeners = s.listeners;
    for (auto& [id, l] : listeners)
        l(entry.message, entry.stackTrace, type);
    --s.depth;
}

void Debug::Log(std::string_view m) {
    Write(LogType::Log, m);
}
void Debug::LogWarning(std::string_view m) {
    Write(LogType::Warning, m);
}
void Debug::LogError(std::string_view m) {
    Write(LogType::Error, m);
}
void Debug::LogException(std::string_view m, std::string_view st) {
    Write(LogType::Exception, m, st);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}
void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& v = State().sinks;
    // Removes each occurrence, so a sink that was added twice is gone after one call; an unknown
    // sink changes nothing.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}
void Debug::ClearSinks() {
    std::lock_guard lock(State().mutex);
    State().sinks.clear();
}
void Debug::ResetSinks() {
    std::lock_guard lock(State().mutex);
    State().sinks = {std::make_shared<ConsoleLogSink>()};
}
int Debug::AddListener(Listener l) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().listeners.emplace_back(id, std::move(l));
    return id;
}
void Debug::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    auto& v = State().listeners;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

}  // namespace sq
