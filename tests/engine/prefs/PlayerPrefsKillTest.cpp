// A child process saves in a loop and is killed with SIGKILL at random instants; after every
// kill the store must open cleanly and hold exactly one save: the last acknowledged one or
// the one in flight.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestDir.h"

namespace sq {
namespace {

// Spans many overflow pages and changes length with the counter, so a torn write shows.
std::string BigValue(int32_t counter) {
    std::string value(300000 + (counter % 7) * 4099, '\0');
    for (size_t i = 0; i < value.size(); ++i)
        value[i] = static_cast<char>('a' + (i * 31 + counter) % 26);
    return value;
}

[[noreturn]] void SaveForever(const std::string& path, int ackFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!PlayerPrefs::Open(path)) _exit(2);
    int32_t counter = PlayerPrefs::GetInt("counter");
    for (;;) {
        ++counter;
        PlayerPrefs::SetInt("counter", counter);
        PlayerPrefs::SetFloat("counter.f", static_cast<float>(counter));
        PlayerPrefs::SetString("counter.s", std::to_string(counter));
        PlayerPrefs::SetString("big", BigValue(counter));
        if (counter % 2)
            PlayerPrefs::SetInt("odd", counter);
        else
            PlayerPrefs::DeleteKey("odd");
        if (!PlayerPrefs::Save()) _exit(3);
        if (write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
}

// The counter of the save the store holds; fails the test when the keys disagree.
int32_t CheckOneSave(const std::string& path) {
    EXPECT_TRUE(PlayerPrefs::Open(path));
    int32_t counter = PlayerPrefs::GetInt("counter");
    if (counter == 0) {  // killed before the first save
        for (const char* key : {"counter", "counter.f", "counter.s", "big", "odd"})
            EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    } else {
        EXPECT_EQ(PlayerPrefs::GetFloat("counter.f"), static_cast<float>(counter));
        EXPECT_EQ(PlayerPrefs::GetString("counter.s"), std::to_string(counter));
        EXPECT_TRUE(PlayerPrefs::GetString("big") == BigValue(counter)) << "big value torn at " << counter;
        EXPECT_EQ(PlayerPrefs::HasKey("odd"), counter % 2 == 1);
        if (counter % 2) {
            EXPECT_EQ(PlayerPrefs::GetInt("odd"), counter);
        }
    }
    PlayerPrefs::Close();
    return counter;
}

// Reads every acknowledgement the dead child wrote; returns the last one (or `last`).
int32_t DrainAcks(int fd, int32_t last) {
    int32_t value = 0;
    while (read(fd, &value, sizeof value) == sizeof value)
        last = value;
    return last;
}

bool WaitForData(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) == 1;
}

TEST(PlayerPrefsKillTest, AKilledSaveLeavesTheOldOrTheNewStateNeverAMix) {
    test::PrefsTestDir dir;
    ASSERT_FALSE(dir.Dir().empty());
    const std::string path = dir.File("prefs.db");
    auto log = std::make_shared<CaptureLogSink>();
    Debug::AddSink(log);
    PlayerPrefs::Close();  // the child must not inherit an open store

    constexpr int kKills = 30;
    std::mt19937 random(20240611);
    int32_t acked = 0, stored = 0;
    int killsAfterASave = 0;
    for (int round = 0; round < kKills && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(path, fds[1]);
        }
        close(fds[1]);
        // Odd rounds kill anywhere (also while opening or creating the store); even rounds
        // let one save through first, so most kills land inside later saves.
        if (round % 2 == 0) {
            ASSERT_TRUE(WaitForData(fds[0], 10000)) << "the child never saved";
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself with code " << WEXITSTATUS(status);
        int32_t lastAck = DrainAcks(fds[0], acked);
        close(fds[0]);
        killsAfterASave += lastAck > acked;
        acked = lastAck;

        int32_t now = CheckOneSave(path);
        EXPECT_TRUE(now == acked || now == acked + 1)
            << "store holds " << now << ", last acknowledged " << acked;
        EXPECT_GE(now, stored);
        stored = now;
        acked = now;  // the next child continues from what the store holds
    }
    EXPECT_EQ(log->Count(LogType::Error), 0u) << "a killed store must open without being moved aside";
    EXPECT_GE(killsAfterASave, kKills / 2);
    Debug::RemoveSink(log);
}

}  // namespace
}  // namespace sq
