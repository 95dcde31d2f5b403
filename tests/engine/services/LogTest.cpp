/*
 * Follows log lines from the logging calls through the installed sink to what is stored or
 * printed. The fixture puts a RecordingLogSink in the global slot, so tests can inspect tag, level
 * and text. The console, file and tee sinks are built separately, and their output is compared as
 * exact text. Sink and once-only memory outlive a test, so both are restored afterwards.
 */
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/RecordingLogSink.h"
#include "tests/engine/services/TemporaryFolder.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = logSink();
        setLogSink(sink_);
        resetLogOnce();
    }
    void TearDown() override {
        setLogSink(previousSink_);
        resetLogOnce();
    }

    std::shared_ptr<RecordingLogSink> sink_ = std::make_shared<RecordingLogSink>();
    std::shared_ptr<LogSink> previousSink_;
};

TEST_F(LogTest, LinesAreFormattedAndTagged) {
    log("WhichLevel==%d", 7);
    logTagged("host", "is connected: %d", 1);
    log("%s", std::string(5000, 'x').c_str());  // longer than any fixed buffer

    const auto entries = sink_->entries();
    ASSERT_EQ(entries.size(), 3u);
    // Calls without a tag of their own get this one.
    EXPECT_EQ(entries[0].tag, "tumbleford");
    EXPECT_EQ(entries[0].line, "WhichLevel==7");
    EXPECT_EQ(entries[1].tag, "host");
    EXPECT_EQ(entries[1].line, "is connected: 1");
    EXPECT_EQ(entries[2].line.size(), 5000u);
    // contains looks for part of a line: "Level==7" is found inside "WhichLevel==7".
    EXPECT_TRUE(sink_->contains("Level==7"));
    EXPECT_FALSE(sink_->contains("Level==8"));
}

TEST_F(LogTest, LogOnceLogsEachNameOnceUntilReset) {
    for (int round = 0; round < 3; ++round) {
        // The first argument is the key that is remembered; the rest forms the line. Three rounds
        // with two keys therefore give two lines.
        logOnce("image:a.png", "missing image %s", "a.png");
        logOnce("image:b.png", "missing image %s", "b.png");
    }
    EXPECT_EQ(sink_->count("a.png"), 1u);
    EXPECT_EQ(sink_->count("b.png"), 1u);

    resetLogOnce();
    logOnce("image:a.png", "missing image %s", "a.png");
    // The sink was not cleared, so the line logged after the reset raises the count from 1 to 2.
    EXPECT_EQ(sink_->count("a.png"), 2u);
}

TEST_F(LogTest, EachLineCarriesItsLevelAndTheConsoleShowsInfoAndUpUnlessAskedForMore) {
    logDebug("Vec2(%.0f,%.0f)", 1.0, 2.0);
    log("WhichLevel==%d", 2);
    logOnce("no host:x", "no host: %s not called", "x");
    logWarning("cannot create %s", "folder");
    // The recording sink receives the Debug line too: the level filter belongs to the console
    // sink, not to the logging calls.
    const auto entries = sink_->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].level, LogLevel::Debug);
    EXPECT_EQ(entries[0].line, "Vec2(1,2)") << "the trace line itself is unchanged";
    EXPECT_EQ(entries[1].level, LogLevel::Info);
    EXPECT_EQ(entries[2].level, LogLevel::Info);
    EXPECT_EQ(entries[3].level, LogLevel::Warning);

    // Writes one line of each level straight to a console sink with the given lowest level and
    // returns what reached stderr.
    const auto printed = [](LogLevel least) {
        const auto console = makeConsoleLogSink(least);
        ::testing::internal::CaptureStderr();
        console->write(LogLevel::Debug, "tumbleford", "Done");
        console->write(LogLevel::Info, "tumbleford", "screenshot written");
        console->write(LogLevel::Warning, "tumbleford", "cannot create");
        return ::testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(printed(LogLevel::Info), "tumbleford: screenshot written\ntumbleford: cannot create\n");
    EXPECT_EQ(printed(LogLevel::Debug),
              "tumbleford: Done\ntumbleford: screenshot written\ntumbleford: cannot create\n");
}

TEST_F(LogTest, TheFileSinkKeepsEveryLineWithItsLevelAndTheTeeFeedsEverySink) {
    testing::TemporaryFolder folder;
    const std::string path = folder.file("tumbleford.log");
    // The text expected below lacks this line, which shows that opening the file sink starts the
    // file afresh.
    testing::TemporaryFolder::write(path, "an older run\n");
    auto kept = std::make_shared<RecordingLogSink>();
    {
        auto file = makeFileLogSink(path);
        ASSERT_NE(file, nullptr);
        // The null entry must be skipped, so that a caller may pass the result of a failed
        // makeFileLogSink.
        setLogSink(makeTeeLogSink({kept, file, nullptr}));
        // Levels are padded to eight columns in the file: debug is followed by three spaces and
        // info by four.
        logDebug("Done");
        logTagged("host", "is connected: %d", 1);
        // Read while the sink is still open: each line must be on disk already.
        EXPECT_EQ(testing::TemporaryFolder::read(path), "debug   tumbleford: Done\ninfo    host: is connected: 1\n");
        setLogSink(sink_);
    }
    // Every line contains the empty text, so this counts all lines the tee passed on.
    EXPECT_EQ(kept->count(""), 2u);
    // The folder is not created on demand; the caller gets null and can choose another sink.
    EXPECT_EQ(makeFileLogSink(folder.file("no such folder/tumbleford.log")), nullptr);
}

TEST_F(LogTest, AnEmptySinkFallsBackToTheConsole) {
    setLogSink(nullptr);
    ASSERT_NE(logSink(), nullptr);
    log("still safe");
    EXPECT_FALSE(sink_->contains("still safe"));
}

}  // namespace
}  // namespace engine
