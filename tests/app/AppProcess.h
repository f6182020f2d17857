#pragma once
// Running the built seaquarry binary as a child process, for the tests that need a real process
// (kills, a display of its own).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace sq::apptest {

namespace fs = std::filesystem;

// The test binary lives in build/tests, the game in build/app.
inline fs::path Binary() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "seaquarry";
}

struct Outcome {
    int code = -1;  // exit code, or -1 when the process did not exit by itself
    std::string out;
};

// Runs the binary with the shell words in args; stdout is captured, stderr dropped.
inline Outcome Exec(const std::string& args, const std::string& env = {}) {
    Outcome r;
    std::string cmd = env + " " + Binary().string() + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Starts the binary with its output thrown away, lets it run for the given wall time and
// kills it with SIGKILL. Returns false when the process ended by itself before the kill.
inline bool RunAndKill(const std::vector<std::string>& args, std::chrono::milliseconds life) {
    const std::string binary = Binary().string();
    pid_t pid = fork();
    if (pid == 0) {
        FILE* null = std::fopen("/dev/null", "w");
        if (null) {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    if (pid < 0) return false;
    std::this_thread::sleep_for(life);
    int status = 0;
    const bool running = waitpid(pid, &status, WNOHANG) == 0;
    if (running) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return running;
}

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace sq::apptest
