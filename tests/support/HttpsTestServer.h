/*
 * Makes a temporary folder with a fresh key and certificate, then forks a Python server that
 * reports its port through a pipe and logs requests to a file. The constructor waits for that
 * port, so once Ok() holds the address can be used. The destructor stops the child before deleting
 * the folder it works in.
 */
#pragma once
// A local HTTPS server for tests (tests/support/https_server.py) with a certificate made at
// start for 127.0.0.1; clients trust it through caFile().
//   HttpsTestServer server;                 // ASSERT_TRUE(server.Ok());
//   HttpClient::SetCaFile(server.caFile());
//   HttpClient::Get({server.Url("/country/DE")}, ...);
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sq::test {

class HttpsTestServer {
public:
    // Each early return leaves port_ at 0, which makes Ok() false; the destructor still removes
    // whatever was made by then.
    HttpsTestServer() {
        namespace fs = std::filesystem;
        char tmpl[] = "/tmp/sq-https-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        dir_ = tmpl;
        const std::string cert = dir_ + "/cert.pem", key = dir_ + "/key.pem";
        log_ = dir_ + "/requests.log";
        std::ofstream(log_).flush();
        const std::string gen =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
            key + " -out " + cert + " >/dev/null 2>&1";
        if (std::system(gen.c_str()) != 0) return;
        int out[2];
        if (pipe(out) != 0) return;
        const std::string script = std::string(SQ_TEST_SUPPORT_DIR) + "/https_server.py";
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            execlp("python3", "python3", script.c_str(), cert.c_str(), key.c_str(), log_.c_str(),
                   static_cast<char*>(nullptr));
            // _exit ends the failed child without running the parent's exit handlers or flushing
            // its copied buffers.
            _exit(127);
        }
        // The parent must drop its write end, or a child that dies before printing a port would
        // leave the read below waiting forever instead of meeting end of file.
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        if (f && std::fscanf(f, "%d", &port_) != 1) port_ = 0;
        if (f) std::fclose(f);
        ca_ = cert;
    }
    ~HttpsTestServer() {
        // The guard matters because pid_ stays -1 when nothing was forked, and kill(-1) would
        // signal every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }
    // A copy would stop the same process and delete the same folder a second time.
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    bool Ok() const { return port_ > 0; }
    int port() const { return port_; }
    const std::string& caFile() const { return ca_; }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Paths asked so far, in order.
    std::vector<std::string> Requests() const {
        std::vector<std::string> r;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);)
            r.push_back(line);
        return r;
    }

private:
    std::string dir_, log_, ca_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace sq::test
