#pragma once
// Running the built seaquarry binary as a child process, for the tests that need a real process
// (kills, a display of its own).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    int code = -1;  // exit code, or -1 when the process did not exit by itself (a signal)
    std::string out;
    std::string err;
};

// Runs the binary with the shell words in args; stdout and stderr are captured. `env` goes
// before the binary on the shell line (variables, or a command such as setpriv).
inline Outcome Exec(const std::string& args, const std::string& env = {}) {
    Outcome r;
    char errPath[] = "/tmp/sq-exec-err-XXXXXX";
    const int errFd = mkstemp(errPath);
    if (errFd < 0) return r;
    close(errFd);
    std::string cmd = env + " " + Binary().string() + " " + args + " 2>" + errPath;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* e = std::fopen(errPath, "r")) {
        while ((n = fread(buf.data(), 1, buf.size(), e)) > 0)
            r.err.append(buf.data(), n);
        std::fclose(e);
    }
    unlink(errPath);
    return r;
}

// A prefix for Exec that runs the game as an unprivileged user when the tests run as root,
// who may write any file: file permissions then mean what they say.
inline std::string AsUnprivileged() {
    return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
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

// Starts the binary with its stdout read line by line and kills it with SIGKILL as soon as
// `killAfter` returns true for a line. Returns the lines read; `killed` tells whether the
// kill came before the process ended by itself.
template <class Predicate>
std::vector<std::string> RunAndKillWhen(const std::vector<std::string>& args, Predicate killAfter,
                                        bool& killed) {
    killed = false;
    std::vector<std::string> lines;
    int fds[2];
    if (pipe(fds) != 0) return lines;
    const std::string binary = Binary().string();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 2);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) return close(fds[0]), lines;
    FILE* out = fdopen(fds[0], "r");
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, out)) {
        lines.emplace_back(buffer);
        if (!lines.back().empty() && lines.back().back() == '\n') lines.back().pop_back();
        if (killAfter(lines.back())) {
            killed = kill(pid, SIGKILL) == 0;
            break;
        }
    }
    std::fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    killed = killed && WIFSIGNALED(status);
    return lines;
}

// The game time an autoplay line was printed at ("... (at 12.35 s)"), or -1.
inline double AtSeconds(const std::string& line) {
    const size_t at = line.rfind("(at ");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + 4);
}

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace sq::apptest
