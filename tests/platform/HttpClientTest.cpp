/*
 * Runs HttpClient against a local HTTPS server and checks what its callbacks receive and on which
 * thread they run. The client hands finished answers to a poster, which queues them in MainQueue;
 * the test thread then runs them inside RunUntil, so no callback fires unless a test is draining
 * the queue. The poster and the CA file are settings of the client as a whole, set up for each
 * fixture test and cleared when its queue is destroyed.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "tests/support/HttpsTestServer.h"

namespace sq::platform {
namespace {

// Stands in for the framework's next-frame queue: the test thread drains it.
class MainQueue {
public:
    MainQueue() {
        HttpClient::SetMainThreadPoster([this](std::function<void()> f) {
            std::lock_guard lock(m_);
            calls_.push_back(std::move(f));
            cv_.notify_all();
        });
    }
    // The client is shut down first because its poster uses this object's mutex and queue, which
    // are destroyed right after this body.
    ~MainQueue() {
        HttpClient::Shutdown();
        HttpClient::SetMainThreadPoster(nullptr);
        HttpClient::SetCaFile({});
    }
    // Runs posted calls until `done` holds or the wait ends.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        // The deadline is fixed once for the whole call, so a stream of unrelated posts cannot
        // extend the wait.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::vector<std::function<void()>> now;
            {
                std::unique_lock lock(m_);
                if (!cv_.wait_until(lock, end, [&] { return !calls_.empty(); })) return false;
                // The batch is taken under the lock but run after its release, so a callback that
                // leads to another post on this thread does not deadlock on m_. The whole batch
                // runs even if `done` becomes true partway through.
                now.swap(calls_);
            }
            for (auto& f : now)
                f();
        }
        return true;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::function<void()>> calls_;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Ok()) << "the local HTTPS test server did not start (python3, openssl)";
        HttpClient::SetCaFile(server.caFile());
    }
    std::optional<HttpResponse> Fetch(HttpRequest r) {
        std::optional<HttpResponse> got;
        std::thread::id on;
        HttpClient::Get(std::move(r), [&](const HttpResponse& a) {
            got = a;
            on = std::this_thread::get_id();
        });
        // EXPECT is used because a fatal ASSERT returns without a value, which does not compile
        // here; callers check the optional instead.
        EXPECT_TRUE(main.RunUntil([&] { return got.has_value(); }));
        if (got) {
            EXPECT_EQ(on, std::this_thread::get_id()) << "answers run on the main thread";
        }
        return got;
    }
    // Members are destroyed in reverse order, so `main` shuts the client down while the server is
    // still running. Swapping the two would stop the server first.
    test::HttpsTestServer server;
    MainQueue main;
};

TEST_F(HttpClientTest, AnswersArriveOnTheMainThreadWithBodyAndStatus) {
    struct Case {
        std::string path;
        bool ok;
        long status;
        std::string body;
    } cases[] = {
        {"/country/DE", true, 200, R"({"country": "DE"})"},
        {"/status/404", false, 404, "status"},
        {"/status/500", false, 500, "status"},
    };
    for (const Case& c : cases) {
        auto a = Fetch({server.Url(c.path)});
        ASSERT_TRUE(a) << c.path;
        EXPECT_EQ(a->ok, c.ok) << c.path << ": " << a->error;
        EXPECT_EQ(a->status, c.status) << c.path;
        EXPECT_EQ(a->body, c.body) << c.path;
        // The error text is empty exactly when `ok` is true, so a 404 carries an error as well as
        // its status and body.
        EXPECT_EQ(a->error.empty(), c.ok) << c.path;
    }
}

TEST_F(HttpClientTest, RefusesPlainHttpAndUntrustedCertificates) {
    // The port is the test server's own, so a request that did go out would reach something that
    // could log it.
    const std::string plain = "http://127.0.0.1:" + std::to_string(server.port()) + "/country/DE";
    auto refused = Fetch({plain});
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->status, 0);
    EXPECT_NE(refused->error.find("only https"), std::string::npos) << refused->error;
    EXPECT_TRUE(server.Requests().empty()) << "a refused address sends nothing";

    HttpClient::SetCaFile({});  // the system store does not know the test certificate
    auto untrusted = Fetch({server.Url("/country/DE")});
    ASSERT_TRUE(untrusted);
    EXPECT_FALSE(untrusted->ok);
    EXPECT_TRUE(untrusted->body.empty());
    EXPECT_FALSE(untrusted->error.empty());
}

TEST_F(HttpClientTest, ATransferLongerThanItsTimeOutFailsAsTimedOut) {
    HttpRequest r{server.Url("/slow/3")};
    // The 0.4 s limit is far below the 10 s that Fetch waits, so the answer has to come from the
    // client's own time-out.
    r.timeoutSeconds = 0.4;
    const auto start = std::chrono::steady_clock::now();
    auto a = Fetch(r);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->ok);
    EXPECT_TRUE(a->timedOut) << a->error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(HttpClientTest, ACancelledTransferNeverCallsBack) {
    bool called = false, other = false;
    uint64_t id = HttpClient::Get({server.Url("/slow/0.3")}, [&](const HttpResponse&) { called = true; });
    HttpClient::Cancel(id);
    // This second request marks the end of the wait. Its path asks for a longer delay than the
    // cancelled one, 0.5 against 0.3, so a stray callback from the first would be drained and
    // noticed before the loop stops.
    HttpClient::Get({server.Url("/slow/0.5")}, [&](const HttpResponse&) { other = true; });
    ASSERT_TRUE(main.RunUntil([&] { return other; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(HttpClient::InFlight(), 0u);
}

TEST(HttpsUrl, OnlyHttpsAddressesWithAHostPass) {
    EXPECT_TRUE(HttpClient::IsHttpsUrl("https://example.test/x"));
    EXPECT_TRUE(HttpClient::IsHttpsUrl("HTTPS://example.test"));
    for (const char* bad : {"", "http://example.test", "https://", "https:///path", "file:///etc/passwd",
                            "https://exa mple.test", "ftp://example.test", " https://example.test"})
        EXPECT_FALSE(HttpClient::IsHttpsUrl(bad)) << bad;
}

}  // namespace
}  // namespace sq::platform
