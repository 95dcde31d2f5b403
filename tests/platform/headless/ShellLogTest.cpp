// The console stays readable (no trace lines unless asked for) while the log file
// keeps everything for a bug report.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/services/Log.h"
#include "platform/headless/ShellLog.h"

namespace {

std::string printedBy(const std::shared_ptr<engine::LogSink>& sink) {
    testing::internal::CaptureStderr();
    sink->write(engine::LogLevel::Debug, "tumbleford", "Vec2(384,650)");
    sink->write(engine::LogLevel::Info, "tumbleford", "no host: Show_Top_Banner_Ad not called");
    return testing::internal::GetCapturedStderr();
}

TEST(ShellLog, TheConsoleShowsDebugLinesOnlyWithVerboseOrTheVariable) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "tumbleford_shell_log";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    unsetenv("TUMBLEFORD_VERBOSE");

    EXPECT_EQ(printedBy(shell::makeShellLogSink(false, folder.string())),
              "tumbleford: no host: Show_Top_Banner_Ad not called\n");
    EXPECT_EQ(printedBy(shell::makeShellLogSink(true, folder.string())),
              "tumbleford: Vec2(384,650)\ntumbleford: no host: Show_Top_Banner_Ad not called\n");
    setenv("TUMBLEFORD_VERBOSE", "1", 1);
    EXPECT_EQ(shell::consoleLogLevel(false), engine::LogLevel::Debug);
    setenv("TUMBLEFORD_VERBOSE", "0", 1);
    EXPECT_EQ(shell::consoleLogLevel(false), engine::LogLevel::Info);
    unsetenv("TUMBLEFORD_VERBOSE");

    // Each run starts the file afresh; the last run's every line is in it.
    std::ifstream file(folder / "tumbleford.log");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "debug   tumbleford: Vec2(384,650)\n"
              "info    tumbleford: no host: Show_Top_Banner_Ad not called\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
