#pragma once
// An Xvfb server of a test's own. Xvfb picks a free display number itself and reports it
// (-displayfd), so tests running side by side never share a server.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace sq::test {

class Xvfb {
public:
    // The Xvfb binary, or "" when it is not installed.
    static std::string Find() {
        for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
            if (access((std::string(dir) + "/Xvfb").c_str(), X_OK) == 0) return std::string(dir) + "/Xvfb";
        return {};
    }
    // `screen` is WIDTHxHEIGHTxDEPTH; windows larger than it are cut to it.
    bool Start(const std::string& binary, std::string& why, const std::string& screen = "1280x720x24") {
        int fds[2];
        if (pipe(fds) != 0) return why = "no pipe for Xvfb", false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::string fd = std::to_string(fds[1]);
            execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            Stop();
            return why = "Xvfb started but reported no display within 10 s: no display can be made", false;
        }
        display_ = ":" + number;
        return true;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    const std::string& display() const { return display_; }
    ~Xvfb() { Stop(); }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace sq::test
