/*
 * Takes SettingsStore through restarts, crashes and damaged files, using a folder of its own for
 * each test. A store reads its file when constructed, answers from memory, and puts values on disk
 * when flush is called, so a restart is played by building a second store on the same path. A file
 * that can't be accepted is logged, moved to a .corrupt name and read as empty. The recording sink
 * shows whether a store complained, and silence is part of what several tests demand.
 */
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/engine/services/TemporaryFolder.h"

namespace engine {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // The store reports trouble through the global log alone, so the tests need this sink to tell
    // a quiet load from a damaged one.
    void SetUp() override {
        previousSink_ = logSink();
        setLogSink(log_);
    }
    void TearDown() override { setLogSink(previousSink_); }

    std::string settingsPath() const { return folder_.file("settings.txt"); }

    // A file as a flush of these values writes it, for tests that damage it.
    std::string goodFileWith(bool watched) {
        SettingsStore store(settingsPath());
        store.setBool("WatchAdLevel3", watched);
        store.setFloat("AdScaleRatio", 0.75f);
        EXPECT_TRUE(store.flush());
        return testing::TemporaryFolder::read(settingsPath());
    }

    testing::TemporaryFolder folder_;
    std::shared_ptr<RecordingLogSink> log_ = std::make_shared<RecordingLogSink>();
    std::shared_ptr<LogSink> previousSink_;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    {
        // This store is destroyed before the next one is built, so the values can only come from
        // the file.
        SettingsStore store(settingsPath());
        store.setBool("IsFirstTime", true);
        store.setBool("WatchAdLevel2", false);
        store.setFloat("AdScaleRatio", 0.5f);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore restarted(settingsPath());
    EXPECT_TRUE(restarted.getBool("IsFirstTime"));
    EXPECT_TRUE(restarted.contains("WatchAdLevel2"));
    // The default is the opposite of the stored value: a lost entry would read true and fail.
    EXPECT_FALSE(restarted.getBool("WatchAdLevel2", true));
    EXPECT_EQ(restarted.getFloat("AdScaleRatio"), 0.5f);
    EXPECT_FALSE(restarted.contains("WatchAdLevel1"));
    EXPECT_TRUE(log_->entries().empty()) << "a good file is read without complaint";
}

TEST_F(SettingsStoreTest, MissingFileReadsAsDefaultsWithoutALogLine) {
    SettingsStore store(settingsPath());
    EXPECT_FALSE(store.getBool("WatchAdLevel1"));
    // The same absent key gives whichever default the caller names, and false when none is named.
    EXPECT_TRUE(store.getBool("WatchAdLevel1", true));
    EXPECT_EQ(store.getFloat("AdScaleRatio", 2.5f), 2.5f);
    EXPECT_TRUE(log_->entries().empty());
}

TEST_F(SettingsStoreTest, UnflushedValuesAreNotOnDisk) {
    SettingsStore store(settingsPath());
    store.setBool("WatchAdLevel4", true);
    // Reads the path while the first store still holds its value in memory, so only a write made
    // before flush could bring the key here.
    SettingsStore other(settingsPath());
    EXPECT_FALSE(other.contains("WatchAdLevel4"));
}

// A crash after the temporary file is written but before the rename: the old
// settings must still be what loads, and the stray file must not be mistaken for them.
TEST_F(SettingsStoreTest, CrashBeforeRenameLeavesOldValuesReadable) {
    goodFileWith(true);
    // The text stops inside the word false. Had the store read this file, it would have found
    // damage or a value other than the true saved before.
    const std::string halfWritten = "tumbleford-settings 1\nb \"WatchAdLevel3\" fal";
    testing::TemporaryFolder::write(settingsPath() + ".tmp", halfWritten);

    SettingsStore restarted(settingsPath());
    EXPECT_TRUE(restarted.getBool("WatchAdLevel3"));
    EXPECT_EQ(restarted.getFloat("AdScaleRatio"), 0.75f);
    // The stray file is ignored without being treated as a damaged settings file.
    EXPECT_FALSE(log_->contains("corrupt"));

    // The flush has to cope with the leftover: it writes the temporary file afresh and renames it
    // over the settings.
    restarted.setBool("WatchAdLevel3", false);
    ASSERT_TRUE(restarted.flush());
    EXPECT_FALSE(testing::TemporaryFolder::exists(settingsPath() + ".tmp")) << "the flush renames its own tmp";
    EXPECT_FALSE(SettingsStore(settingsPath()).getBool("WatchAdLevel3", true));
}

// Damaged files of several kinds: each must be logged by name, kept aside, read
// as defaults, and replaced by a good file on the next flush.
TEST_F(SettingsStoreTest, DamagedFileIsLoggedKeptAsideAndReplaced) {
    // Each damage function gets its own copy of a good file's text and returns what is to be put
    // on disk.
    struct Case {
        const char* what;
        std::string (*damage)(std::string good);
    };
    // The cases fail for different reasons. Changing 0.75 to 0.25 keeps the length and a readable
    // number, so the checksum must catch it. The added line is well formed but comes after the end
    // line. An empty file counts as damaged, unlike a missing one.
    const std::vector<Case> cases = {
        {"truncated in the middle", [](std::string good) { return good.substr(0, good.size() / 2); }},
        {"end line cut short", [](std::string good) { return good.substr(0, good.size() - 3); }},
        {"value changed, checksum kept",
         [](std::string good) { return good.replace(good.find("0.75"), 4, "0.25"); }},
        {"garbage", [](std::string) { return std::string("\x01\x02not a settings file\xff"); }},
        {"empty", [](std::string) { return std::string(); }},
        {"extra line after end", [](std::string good) { return good + "b \"WatchAdLevel9\" true\n"; }},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        // Drops the lines of the case before, so that a match below belongs to this one.
        log_->clear();
        // From the second case on, the good text also holds WatchAdLevel5, left by the previous
        // round's flush.
        const std::string bad = damaged.damage(goodFileWith(true));
        testing::TemporaryFolder::write(settingsPath(), bad);

        SettingsStore store(settingsPath());
        // Nothing is salvaged: entries that stand intact before the damage are dropped as well.
        EXPECT_FALSE(store.contains("WatchAdLevel3"));
        EXPECT_FALSE(store.contains("AdScaleRatio"));
        EXPECT_FALSE(store.contains("WatchAdLevel9"));
        EXPECT_TRUE(log_->contains(settingsPath())) << "the log line names the file";
        // The rejected bytes are kept unchanged, and each round replaces the copy left by the one
        // before.
        EXPECT_EQ(testing::TemporaryFolder::read(settingsPath() + ".corrupt"), bad);

        store.setBool("WatchAdLevel5", true);
        ASSERT_TRUE(store.flush());
        log_->clear();
        SettingsStore restarted(settingsPath());
        EXPECT_TRUE(restarted.getBool("WatchAdLevel5"));
        EXPECT_TRUE(log_->entries().empty()) << "the next flush wrote a good file";
    }
}

// What sits at the settings path may be no file at all, or one without end: either
// would fail every flush of the run, or never finish reading.
TEST_F(SettingsStoreTest, AnythingButARegularFileOrOneFarTooLongIsSetAsideAndTheStoreStillWorks) {
    // make puts something unsuitable at the path, and problem is the reason the log line must
    // give.
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* problem;
    };
    // Reading the linked device would never end, and opening a pipe for reading normally waits for
    // a writer, so the kind of file has to be known before it is read. The last case is a regular
    // file of 2 << 20 = 2097152 bytes, refused for its length.
    const Case cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "not a regular file"},
        {"a link to an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }, "not a regular file"},
        {"a pipe nobody writes to", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
        {"a file of 2 MiB",
         [](const std::string& path) { testing::TemporaryFolder::write(path, std::string(2 << 20, 'b')); },
         "far too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left a good file here, which would make creating the folder, link or
        // pipe fail. remove_all also clears folders, and it removes a link without following it.
        std::filesystem::remove_all(settingsPath());
        std::filesystem::remove_all(settingsPath() + ".corrupt");
        log_->clear();
        c.make(settingsPath());

        SettingsStore store(settingsPath());
        EXPECT_TRUE(log_->contains(c.problem));
        // symlink_status looks at the entry that was moved, not at the device a link leads to.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(settingsPath() + ".corrupt")))
            << "kept aside";
        // With the obstacle out of the way, a normal file can take the path again.
        store.setBool("WatchAdLevel5", true);
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(SettingsStore(settingsPath()).getBool("WatchAdLevel5"));
    }
}

// Key text must never end its line or quotes early: none of these may create,
// change or hide another entry, and each must read back exactly after a restart.
TEST_F(SettingsStoreTest, AnyKeyTextRoundTripsWithoutTouchingOtherEntries) {
    // Several keys imitate the file's own syntax: a line break followed by a complete entry, an
    // early quote, an end line. The last one passes its length of 10 because a plain literal would
    // stop at the nul after three characters.
    const std::vector<std::string> keys = {
        "a=b",
        "x\nWatchAdLevel3=false",
        "x\nb \"WatchAdLevel3\" false",
        "q\"<>&",
        "../../evil",
        "\xc3\xbcn\xc3\xaf",  // "ünï"
        "",
        "tab\there\\back\\slash\r",
        "end 0 0000000000000000",
        std::string("nul\0inside", 10),
    };
    {
        SettingsStore store(settingsPath());
        // The imitated entries claim false for this key, so a true value after the restart shows
        // that none took effect.
        store.setBool("WatchAdLevel3", true);
        for (std::size_t index = 0; index < keys.size(); ++index) {
            // Keys at even positions get true and those at odd positions false.
            store.setBool(keys[index], index % 2 == 0);
        }
        store.setFloat("q\"<>&float", 0.25f);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore restarted(settingsPath());
    EXPECT_TRUE(restarted.getBool("WatchAdLevel3")) << "no key changed or hid the real entry";
    for (std::size_t index = 0; index < keys.size(); ++index) {
        SCOPED_TRACE(::testing::PrintToString(keys[index]));
        ASSERT_TRUE(restarted.contains(keys[index]));
        // The default passed is the opposite of the value expected: position 0 stores true and
        // asks with false, so a fallback can't pass for a stored value.
        EXPECT_EQ(restarted.getBool(keys[index], index % 2 != 0), index % 2 == 0);
    }
    EXPECT_EQ(restarted.getFloat("q\"<>&float"), 0.25f);
    // These names would appear if a key were cut at its line break or at its equals sign.
    EXPECT_FALSE(restarted.contains("x"));
    EXPECT_FALSE(restarted.contains("a"));
    EXPECT_FALSE(restarted.contains("WatchAdLevel3=false"));
    // Key text must not be used as part of a file name.
    EXPECT_FALSE(testing::TemporaryFolder::exists(folder_.path() + "/../../evil"));
    EXPECT_TRUE(log_->entries().empty());
}

TEST_F(SettingsStoreTest, FloatsRoundTripExactly) {
    // The list includes the largest finite float and the smallest one above zero. 16777217 is
    // rounded to 16777216 as a float; written with six digits it would read back as 16777200, so
    // the store needs enough digits to restore each value.
    const std::vector<float> values = {1.0f, 0.2f, 1.2f, 1e-7f, 0.0000001f, -3.5f, 0.0f,
                                       16777217.0f, 3.4028235e38f, 1.4e-45f};
    {
        SettingsStore store(settingsPath());
        for (std::size_t index = 0; index < values.size(); ++index) {
            store.setFloat("value" + std::to_string(index), values[index]);
        }
        ASSERT_TRUE(store.flush());
    }
    SettingsStore restarted(settingsPath());
    for (std::size_t index = 0; index < values.size(); ++index) {
        // 99 is not in the list, so a lost entry can't match by chance.
        EXPECT_EQ(restarted.getFloat("value" + std::to_string(index), 99.0f), values[index]) << index;
    }
}

TEST_F(SettingsStoreTest, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
    SettingsStore store(settingsPath());
    store.setFloat("AdScaleRatio", 0.5f);
    store.setBool("isAdLoaded", true);
    // The key exists but holds a float, so the default comes back instead of a converted value.
    EXPECT_TRUE(store.getBool("AdScaleRatio", true));
    EXPECT_EQ(store.getFloat("isAdLoaded", 7.0f), 7.0f);
    store.setBool("AdScaleRatio", false);  // a write replaces the type
    // The default is true, so false can only be the value just written over the float.
    EXPECT_FALSE(store.getBool("AdScaleRatio", true));
}

TEST_F(SettingsStoreTest, FlushIntoAMissingFolderFailsAndLogs) {
    // The store does not create the folder, so the flush has nowhere to write.
    SettingsStore store(folder_.file("no-such-folder/settings.txt"));
    store.setBool("IsFirstTime", true);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log_->contains("no-such-folder/settings.txt"));
    EXPECT_TRUE(store.getBool("IsFirstTime")) << "values stay in memory after a failed flush";
}

}  // namespace
}  // namespace engine
