// A process killed at any moment while it flushes settings leaves a file that
// parses and holds the last complete flush or the one it was writing; a reward
// the host saw saved is still there after the kill.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "bridge/NativeCallbacks.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "testkit/monkey/MonkeyRandom.h"

namespace {

// Both tests fork a child that saves settings in an endless loop and reports each finished step
// over a pipe, while the parent kills it after a random pause. The parent then compares the file
// with the last step reported. The file is kept from one kill to the next within a test, so each
// child carries on from what its predecessors left, and onDisk or granted remembers how far that
// was.
constexpr int kKills = 200;
constexpr int kRewardKills = 50;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsKill : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("tumbleford-kill-" + std::to_string(getpid()));
        // Process ids are reused, so a folder left by an earlier run could otherwise supply old
        // settings.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "settings.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs body in a child that reports each finished step on a pipe, kills it after
    // a random pause, and returns the last step it reported (0 for none).
    long killMidway(const std::function<void(int reportTo)>& body, testkit::MonkeyRandom& random) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) ADD_FAILURE() << "no pipe";
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            body(pipeEnds[1]);
            // Leaves without running exit handlers or flushing stdio buffers copied from the
            // parent by fork, which would repeat the test program's own work in the child.
            _exit(0);
        }
        // The parent must drop its copy of the write end: the read loop below ends at end of file,
        // which comes only when no writer is left.
        close(pipeEnds[1]);
        // Mostly mid-flush; now and then late enough that flushes surely finished, even on a loaded machine.
        const bool late = random.below(10) == 0;
        // The pause is 500 to 15499 microseconds, with 200 milliseconds more in about one round
        // out of ten.
        usleep(static_cast<useconds_t>(500 + random.below(15000) + (late ? 200000 : 0)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end comes before reading, so neither the pipe nor the settings
        // file can change during the checks. Reports wait in the pipe meanwhile; if it fills up,
        // the child blocks in write until it is killed.
        waitpid(child, &status, 0);
        long last = 0, step = 0;
        while (read(pipeEnds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step)) last = step;
        close(pipeEnds[0]);
        return last;
    }

    std::filesystem::path folder_;
    std::string path_;
};

void report(int to, long step) {
    if (write(to, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(3);
}

TEST_F(SettingsKill, aKillMidFlushLeavesTheLastFlushOrTheOneUnderWay) {
    testkit::MonkeyRandom random(22);
    long onDisk = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const long reported = killMidway(
            [&](int reportTo) {
                engine::SettingsStore store(path_);
                // Numbering continues from the file: if it holds 41, this child starts with 42.
                for (long step = static_cast<long>(store.getFloat("flushes")) + 1;; ++step) {
                    // A float holds whole numbers exactly up to 16777216, so the count comes back
                    // unchanged below that.
                    store.setFloat("flushes", static_cast<float>(step));
                    // Seven keys take turns, and as seven is odd each return flips the value: step
                    // 3 stores false in key3, step 10 stores true.
                    store.setBool("key" + std::to_string(step % 7), step % 2 == 0);
                    if (!store.flush()) _exit(4);
                    // Reporting comes after the flush, so a kill between the two leaves the file
                    // one step ahead of the pipe.
                    report(reportTo, step);
                }
            },
            random);
        if (!std::filesystem::exists(path_)) {
            // Killed before its first flush ever finished: nothing on disk yet is right.
            ASSERT_EQ(onDisk, 0) << "kill " << kill << ": the file is gone";
            ASSERT_EQ(reported, 0) << "kill " << kill << ": a flush was reported but no file is there";
            continue;
        }
        const std::string text = readWhole(path_);
        std::string problem;
        ASSERT_TRUE(engine::SettingsStore::isWellFormed(text, problem)) << "kill " << kill << ": " << problem;
        const long now = static_cast<long>(engine::SettingsStore(path_).getFloat("flushes"));
        // With no report from this child, the count found after the previous kill is the last one
        // known complete. If 57 was reported, the file may hold 57 or 58.
        const long complete = reported > 0 ? reported : onDisk;
        EXPECT_TRUE(now == complete || now == complete + 1)
            << "kill " << kill << ": file holds flush " << now << ", last complete " << complete;
        EXPECT_GE(now, onDisk) << "kill " << kill << ": an older flush came back";
        onDisk = now;
    }
    // Without this, the test would pass even if every child died before saving anything.
    EXPECT_GT(onDisk, 0) << "no flush ever finished before a kill";
}

TEST_F(SettingsKill, aRewardSavedBeforeTheKillSurvivesIt) {
    testkit::MonkeyRandom random(23);
    long granted = 0;
    for (int kill = 0; kill < kRewardKills; ++kill) {
        const long reported = killMidway(
            [&](int reportTo) {
                engine::Services services;
                services.settings = std::make_shared<engine::SettingsStore>(path_);
                engine::installServices(services);
                // The child has its own copy of granted from the fork. A reward saved but not
                // reported before the kill is granted again by the next child.
                for (long reward = granted + 1;; ++reward) {
                    bridge::RewardPurchased(("WatchAdLevel" + std::to_string(reward)).c_str());
                    report(reportTo, reward);
                }
            },
            random);
        if (!std::filesystem::exists(path_)) {
            ASSERT_EQ(granted, 0) << "kill " << kill << ": the file is gone";
            ASSERT_EQ(reported, 0) << "kill " << kill << ": a reward was reported but no file is there";
            continue;
        }
        std::string problem;
        ASSERT_TRUE(engine::SettingsStore::isWellFormed(readWhole(path_), problem)) << problem;
        engine::SettingsStore store(path_);
        // Starts from reward 1, so rewards saved by earlier children are checked again too.
        for (long reward = 1; reward <= reported; ++reward)
            ASSERT_TRUE(store.getBool("WatchAdLevel" + std::to_string(reward)))
                << "kill " << kill << ": reward " << reward << " was saved, then lost";
        // A child killed before its first report returns 0, which must not lower the count.
        granted = std::max(granted, reported);
    }
}

}  // namespace
