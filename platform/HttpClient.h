#pragma once
// HTTPS GET on a worker thread. Every request has a time-out, certificates are always checked,
// and plain http is refused unless the caller allows it. The result reaches the callback on
// the main thread, through the poster the framework installs (its next-frame queue):
//   HttpRequest r; r.url = "https://example.test/country"; r.timeoutSeconds = 5;
//   HttpClient::Get(r, [ref = sq::Ref(this)](const HttpResponse& a) { if (ref) ref->OnAnswer(a); });
// A refused address is answered the same way (never inside Get), so callers have one path.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sq::platform {

struct HttpRequest {
    HttpRequest() = default;
    HttpRequest(std::string address) : url(std::move(address)) {}

    std::string url;
    double timeoutSeconds = 30;  // the whole transfer, connection included
    bool allowPlainHttp = false;
    std::vector<std::string> headers;  // "Name: value"
};

struct HttpResponse {
    bool ok = false;  // the transfer completed with a 2xx status
    long status = 0;  // HTTP status, 0 when no answer came
    bool timedOut = false;
    std::string body;
    std::string error;  // what went wrong, for the log; empty when ok
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Poster = std::function<void(std::function<void()>)>;

    // Starts the transfer; answers its id (never 0).
    static uint64_t Get(HttpRequest request, Callback done);
    // The callback of that transfer is not called any more.
    static void Cancel(uint64_t id);
    // Bytes received and expected (-1: unknown) of a running transfer; {0, -1} otherwise.
    static std::pair<int64_t, int64_t> Progress(uint64_t id);
    static size_t InFlight();

    // How results reach the main thread. Without a poster answers are dropped with an error.
    static void SetMainThreadPoster(Poster poster);
    // Trusts this PEM bundle instead of the system's certificate store (tests, pinned servers).
    static void SetCaFile(std::string path);
    // Stops the worker; running transfers end without callbacks. Get starts it again.
    static void Shutdown();

    static bool IsHttpsUrl(std::string_view url);
};

}  // namespace sq::platform
