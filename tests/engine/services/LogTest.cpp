#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/RecordingLogSink.h"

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
    EXPECT_EQ(entries[0].tag, "tumbleford");
    EXPECT_EQ(entries[0].line, "WhichLevel==7");
    EXPECT_EQ(entries[1].tag, "host");
    EXPECT_EQ(entries[1].line, "is connected: 1");
    EXPECT_EQ(entries[2].line.size(), 5000u);
    EXPECT_TRUE(sink_->contains("Level==7"));
    EXPECT_FALSE(sink_->contains("Level==8"));
}

TEST_F(LogTest, LogOnceLogsEachNameOnceUntilReset) {
    for (int round = 0; round < 3; ++round) {
        logOnce("image:a.png", "missing image %s", "a.png");
        logOnce("image:b.png", "missing image %s", "b.png");
    }
    EXPECT_EQ(sink_->count("a.png"), 1u);
    EXPECT_EQ(sink_->count("b.png"), 1u);

    resetLogOnce();
    logOnce("image:a.png", "missing image %s", "a.png");
    EXPECT_EQ(sink_->count("a.png"), 2u);
}

TEST_F(LogTest, AnEmptySinkFallsBackToTheConsole) {
    setLogSink(nullptr);
    ASSERT_NE(logSink(), nullptr);
    log("still safe");
    EXPECT_FALSE(sink_->contains("still safe"));
}

}  // namespace
}  // namespace engine
