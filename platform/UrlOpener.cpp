/*
 * Checks an address, turns it into an argument list and starts the opener as a child process
 * without waiting for it. A refused address ends Open before the lock is taken; otherwise ended
 * children are reaped first, then the installed launcher or Spawn gets the list. One mutex guards
 * both the launcher and the child pids.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>

#include "engine/core/Log.h"

extern char** environ;

namespace sq::platform {

namespace {

std::mutex g_lock;
UrlOpener::Launcher g_launcher;
std::vector<pid_t> g_children;

// The prefix must be given in lower case, since only the characters of s are lowered.
bool HasPrefixNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Openers that ended are reaped so they leave no zombies behind.
void ReapLocked() {
    for (size_t i = 0; i < g_children.size();) {
        int status = 0;
        // Zero means the child still runs. Its pid or an error drops the entry: the last one fills
        // the gap, so i stays put to check it.
        if (waitpid(g_children[i], &status, WNOHANG) != 0) {
            g_children[i] = g_children.back();
            g_children.pop_back();
        } else {
            ++i;
        }
    }
}

bool Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which outlive the spawn call.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    g_children.push_back(pid);
    return true;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    size_t hostAt = 0;
    if (HasPrefixNoCase(url, "https://"))
        hostAt = 8;
    else if (HasPrefixNoCase(url, "http://"))
        hostAt = 7;
    else
        return false;
    if (url.size() <= hostAt || url[hostAt] == '/' || url[hostAt] == '?' || url[hostAt] == '#') return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

std::vector<std::string> UrlOpener::CommandLine(std::string_view url) {
    return {"xdg-open", std::string(url)};
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Debug::LogWarning("UrlOpener: only http and https addresses are opened, not \"" + std::string(url) +
                          "\"");
        return false;
    }
    std::lock_guard lock(g_lock);
    ReapLocked();
    const std::vector<std::string> argv = CommandLine(url);
    // The launcher runs with g_lock held, so it must not call Open or SetLauncher itself.
    const bool started = g_launcher ? g_launcher(argv) : Spawn(argv);
    if (!started)
        Debug::LogWarning("UrlOpener: cannot start " + argv[0] + " to open " + std::string(url) +
                          "; install xdg-utils or open the page by hand");
    return started;
}

void UrlOpener::SetLauncher(Launcher launcher) {
    std::lock_guard lock(g_lock);
    g_launcher = std::move(launcher);
}

}  // namespace sq::platform
