/*
 * Downloads URLs through libcurl on one background thread and hands the answers to the main
 * thread. Submit queues a transfer under the mutex and starts the thread if none runs; Run takes
 * over the queues, drives the transfers and passes finished ones through Finish, End and Deliver.
 * live_ records the requests still owed a callback: cancelling removes the entry, and a posted
 * callback runs only if it can still remove it. Easy handles are touched by the worker thread
 * alone. A poster must be installed before answers can arrive.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/Log.h"

namespace sq::platform {

namespace {

// Shared by live_, the worker's containers and the posted callback. curl holds raw pointers into
// it (body, progress, error buffer), so it must stay alive until End has released the handle.
struct Transfer {
    uint64_t id = 0;
    HttpRequest request;
    HttpClient::Callback done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
    // Atomic because the worker writes them without the mutex while Progress reads them; -1 means
    // the size is not known.
    std::atomic<int64_t> received{0}, expected{-1};
};

// One worker thread drives every transfer through one multi handle.
class Worker {
public:
    ~Worker() { Stop(); }

    uint64_t Submit(HttpRequest request, HttpClient::Callback done) {
        auto t = std::make_shared<Transfer>();
        t->request = std::move(request);
        t->done = std::move(done);
        std::lock_guard lock(mutex_);
        t->id = ++lastId_;
        live_[t->id] = t;
        incoming_.push_back(t);
        StartLocked();
        if (multi_) curl_multi_wakeup(multi_);
        return t->id;
    }

    // Erasing the entry already silences the callback; the queued id makes the worker drop the
    // handle as well. An unknown, delivered or already cancelled id does nothing.
    void Cancel(uint64_t id) {
        std::lock_guard lock(mutex_);
        if (live_.erase(id) == 0) return;
        cancels_.push_back(id);
        if (multi_) curl_multi_wakeup(multi_);
    }

    std::pair<int64_t, int64_t> Progress(uint64_t id) {
        std::lock_guard lock(mutex_);
        auto it = live_.find(id);
        if (it == live_.end()) return {0, -1};
        return {it->second->received.load(), it->second->expected.load()};
    }

    // Counts finished transfers too, until their callback has its turn on the main thread.
    size_t InFlight() {
        std::lock_guard lock(mutex_);
        return live_.size();
    }

    void SetPoster(HttpClient::Poster p) {
        std::lock_guard lock(mutex_);
        poster_ = std::move(p);
    }
    void SetCaFile(std::string path) {
        std::lock_guard lock(mutex_);
        caFile_ = std::move(path);
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) return;
            stop_ = true;
            if (multi_) curl_multi_wakeup(multi_);
        }
        // Joined without the mutex, because Run and Deliver lock it and would wait forever.
        thread_.join();
        std::lock_guard lock(mutex_);
        stop_ = false;
        // Callbacks posted but not yet run now find no entry and do nothing. lastId_ goes on
        // counting, so they cannot match a later transfer.
        live_.clear();
        incoming_.clear();
        cancels_.clear();
    }

private:
    // The caller holds mutex_. The multi handle is created before the thread that uses it, and
    // after a Stop the next Submit starts both anew.
    void StartLocked() {
        if (thread_.joinable()) return;
        static std::once_flag global;
        std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }

    void Run() {
        std::map<CURL*, std::shared_ptr<Transfer>> running;
        for (;;) {
            std::vector<std::shared_ptr<Transfer>> add;
            std::vector<uint64_t> cancel;
            std::string caFile;
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                add.swap(incoming_);
                cancel.swap(cancels_);
                caFile = caFile_;
            }
            // Additions go before cancels: a transfer submitted and cancelled in one round must
            // already be in running to be found.
            for (auto& t : add)
                Begin(t, caFile, running);
            for (uint64_t id : cancel) {
                for (auto it = running.begin(); it != running.end(); ++it) {
                    if (it->second->id != id) continue;
                    End(*it->second);
                    running.erase(it);
                    break;
                }
            }
            int still = 0;
            curl_multi_perform(multi_, &still);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running.find(msg->easy_handle);
                if (it == running.end()) continue;
                // Order matters: Finish reads the status from the easy handle, which End frees,
                // and msg is not valid after the handle is removed. Deliver comes last, when curl
                // can no longer write to the transfer.
                Finish(*it->second, msg->data.result);
                End(*it->second);
                Deliver(it->second);
                running.erase(it);
            }
            // Sleeps for up to a second; a wakeup sent before the poll begins makes it return at
            // once, so queued work does not wait.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // curl wants easy handles removed before the multi handle is cleaned up. These transfers
        // get no callback.
        for (auto& [easy, t] : running)
            End(*t);
        curl_multi_cleanup(multi_);
        std::lock_guard lock(mutex_);
        multi_ = nullptr;
    }

    static size_t OnBody(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        t->response.body.append(data, size * n);
        return size * n;
    }
    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        t->received = int64_t(now);
        t->expected = total > 0 ? int64_t(total) : -1;
        return 0;
    }

    void Begin(const std::shared_ptr<Transfer>& t, const std::string& caFile,
               std::map<CURL*, std::shared_ptr<Transfer>>& running) {
        const HttpRequest& r = t->request;
        // A refused address gets no curl handle but still answers through Deliver, so the caller
        // hears of it the same way as of a network error.
        if (!r.allowPlainHttp && !HttpClient::IsHttpsUrl(r.url)) {
            t->response.error = "only https addresses are accepted, not \"" + r.url + "\"";
            Deliver(t);
            return;
        }
        CURL* e = curl_easy_init();
        t->easy = e;
        const char* protocols = r.allowPlainHttp ? "http,https" : "https";
        // curl takes 0 as no limit, so the result is at least 1 ms: 0 or a negative time gives 1,
        // 2.5 s gives 2500. Connecting may use at most 10 s of it: 30 s gives 30000 and 10000.
        const long timeoutMs = long(std::max(1.0, std::ceil(std::max(0.0, r.timeoutSeconds) * 1000.0)));
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
        // Redirects obey the same rule, so an https-only request cannot end up on plain http.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "seaquarry");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        for (const std::string& h : r.headers)
            t->headers = curl_slist_append(t->headers, h.c_str());
        if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_multi_add_handle(multi_, e);
        running[e] = t;
    }

    // CURLE_OK only means that an answer arrived: a 404 ends here with ok false and an error text.
    // On a transfer error the status may be 0 and the body may hold a partial download.
    static void Finish(Transfer& t, CURLcode code) {
        HttpResponse& a = t.response;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &a.status);
        if (code == CURLE_OK) {
            a.ok = a.status >= 200 && a.status < 300;
            if (!a.ok) a.error = "HTTP status " + std::to_string(a.status) + " from " + t.request.url;
            return;
        }
        a.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        a.error = std::string(curl_easy_strerror(code));
        if (t.error[0]) a.error += ": " + std::string(t.error);
        a.error += " (" + t.request.url + ")";
    }

    void End(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        // Freed only now, because curl does not copy the header list.
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    // The callback runs on the main thread unless the transfer was cancelled by then.
    void Deliver(const std::shared_ptr<Transfer>& t) {
        // Copied so that the poster is called without the mutex, which Forget locks again if the
        // poster runs the task at once.
        HttpClient::Poster poster;
        {
            std::lock_guard lock(mutex_);
            poster = poster_;
        }
        if (!poster) {
            Debug::LogError("HttpClient: no main-thread poster is installed, so the answer from " +
                            t->request.url + " is dropped; the framework installs one at start");
            Forget(t->id);
            return;
        }
        poster([this, t] {
            if (!Forget(t->id)) return;
            if (t->done) t->done(t->response);
        });
    }

    bool Forget(uint64_t id) {
        std::lock_guard lock(mutex_);
        return live_.erase(id) > 0;
    }

    std::mutex mutex_;
    std::thread thread_;
    CURLM* multi_ = nullptr;
    bool stop_ = false;
    uint64_t lastId_ = 0;
    std::unordered_map<uint64_t, std::shared_ptr<Transfer>> live_;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    std::vector<uint64_t> cancels_;
    HttpClient::Poster poster_;
    std::string caFile_;
};

Worker& TheWorker() {
    static Worker w;
    return w;
}

}  // namespace

uint64_t HttpClient::Get(HttpRequest request, Callback done) {
    return TheWorker().Submit(std::move(request), std::move(done));
}
void HttpClient::Cancel(uint64_t id) {
    TheWorker().Cancel(id);
}
std::pair<int64_t, int64_t> HttpClient::Progress(uint64_t id) {
    return TheWorker().Progress(id);
}
size_t HttpClient::InFlight() {
    return TheWorker().InFlight();
}
void HttpClient::SetMainThreadPoster(Poster poster) {
    TheWorker().SetPoster(std::move(poster));
}
void HttpClient::SetCaFile(std::string path) {
    TheWorker().SetCaFile(std::move(path));
}
void HttpClient::Shutdown() {
    TheWorker().Stop();
}

bool HttpClient::IsHttpsUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    const char host = url[scheme.size()];
    return host != '/' && host != '?' && host != '#';
}

}  // namespace sq::platform
