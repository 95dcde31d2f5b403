/*
 * Lets eight threads write and flush one SettingsStore while the main thread keeps reading and
 * flushing it, then checks the file through a second store. Threads only raise flags while they
 * run; the main thread does the checking of the file after joining them. Each key belongs to one
 * thread, so a value that is gone was lost by the store and not overwritten by another writer.
 */
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/services/TemporaryFolder.h"

namespace engine {
namespace {

// Host threads grant rewards while the main thread reads and flushes every frame:
// no value may be lost and no flush may leave a torn file.
TEST(SettingsStoreThreadsTest, ConcurrentWritesAndFlushesLeaveACompleteFile) {
    testing::TemporaryFolder folder;
    const std::string path = folder.file("settings.txt");
    constexpr int threadCount = 8;
    constexpr int keysPerThread = 40;

    SettingsStore store(path);
    std::atomic<int> finishedThreads{0};
    std::atomic<bool> somethingFailed{false};
    std::vector<std::thread> hosts;
    for (int thread = 0; thread < threadCount; ++thread) {
        hosts.emplace_back([&, thread] {
            for (int index = 0; index < keysPerThread; ++index) {
                const std::string key = "WatchAdLevel" + std::to_string(thread) + "_" + std::to_string(index);
                store.setBool(key, true);
                if (!store.getBool(key)) {
                    somethingFailed = true;
                }
                // Flushes at indices 0, 8, 16, 24 and 32, so saves fall between other threads'
                // writes.
                if (index % 8 == 0 && !store.flush()) {
                    somethingFailed = true;
                }
            }
            if (!store.flush()) {
                somethingFailed = true;
            }
            ++finishedThreads;
        });
    }
    int mainReads = 0;
    while (finishedThreads.load() < threadCount) {
        // The results are ignored, since the key may not be written yet; the reads are here to
        // overlap with the writers.
        store.getBool("WatchAdLevel0_0");
        store.contains("IsFirstTime");
        if (++mainReads % 16 == 0 && !store.flush()) {
            somethingFailed = true;
        }
        std::this_thread::yield();
    }
    for (std::thread& host : hosts) {
        host.join();
    }
    EXPECT_FALSE(somethingFailed.load());

    // A new store knows only what is in the file, so all 8 * 40 = 320 keys must have reached the
    // disk.
    SettingsStore fresh(path);
    for (int thread = 0; thread < threadCount; ++thread) {
        for (int index = 0; index < keysPerThread; ++index) {
            const std::string key = "WatchAdLevel" + std::to_string(thread) + "_" + std::to_string(index);
            ASSERT_TRUE(fresh.getBool(key)) << key;
        }
    }
    EXPECT_FALSE(testing::TemporaryFolder::exists(path + ".corrupt"));
}

}  // namespace
}  // namespace engine
