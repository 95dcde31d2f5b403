// F12 pictures belong in the data folder, never in whatever folder the game was started from.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/GameFolders.h"

namespace {

namespace fs = std::filesystem;

TEST(GameFolders, ScreenshotsGoToTheDataFoldersScreenshotsFolderUnderTheFirstFreeNumber) {
    const fs::path data = fs::path(testing::TempDir()) / "tumbleford_game_folders";
    fs::remove_all(data);
    fs::create_directories(data / "screenshots");
    EXPECT_EQ(shell::nextScreenshotPath(data.string()), (data / "screenshots/tumbleford-screenshot-001.png").string());
    std::ofstream(data / "screenshots/tumbleford-screenshot-001.png") << "taken";
    std::ofstream(data / "screenshots/tumbleford-screenshot-003.png") << "taken";
    EXPECT_EQ(shell::nextScreenshotPath(data.string() + "/"),
              (data / "screenshots/tumbleford-screenshot-002.png").string());

    // A relative data folder still gives the full path that the log line shows.
    const fs::path relative = shell::nextScreenshotPath("some-data");
    EXPECT_TRUE(relative.is_absolute()) << relative;
    EXPECT_EQ(relative, fs::current_path() / "some-data/screenshots/tumbleford-screenshot-001.png");
    fs::remove_all(data);
}

}  // namespace
