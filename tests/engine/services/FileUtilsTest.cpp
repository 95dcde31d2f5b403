/*
 * Checks how FileUtils turns a bare asset name into a path or bytes, and how it shapes the
 * writable path. Roots are searched in the order given, while virtual assets satisfy exists alone
 * and have neither path nor content.
 */
#include "engine/services/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/services/TemporaryFolder.h"

namespace engine {
namespace {

// Real art overrides the placeholder pack file by file, so root order decides.
TEST(FileUtilsTest, BareNamesAreFoundInTheFirstRootHoldingThem) {
    testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder.file("art"));
    std::filesystem::create_directories(folder.file("pack"));
    testing::TemporaryFolder::write(folder.file("art/Bg.png"), "real");
    testing::TemporaryFolder::write(folder.file("pack/Bg.png"), "placeholder");
    testing::TemporaryFolder::write(folder.file("pack/Tap.mp3"), "tap");
    // This sits in the first root under an asset-like name, so a check for mere presence would
    // accept it.
    std::filesystem::create_directories(folder.file("art/Folder.png"));

    FileUtils files;
    // One root has a trailing slash and the other has none; the paths expected below contain a
    // single slash either way.
    files.setAssetRoots({folder.file("art"), folder.file("pack") + "/"});
    EXPECT_EQ(files.fullPathFor("Bg.png"), folder.file("art/Bg.png"));
    EXPECT_EQ(files.fullPathFor("Tap.mp3"), folder.file("pack/Tap.mp3"));
    EXPECT_EQ(files.fullPathFor("Nothing.png"), "");
    // Joined to a root, an empty name would give the root folder itself, so it must count as not
    // found.
    EXPECT_EQ(files.fullPathFor(""), "");
    EXPECT_FALSE(files.exists("Folder.png")) << "a folder is not an asset";

    const auto bytes = files.readBytes("Bg.png");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "real");
    EXPECT_FALSE(files.readBytes("Nothing.png").has_value());
}

TEST(FileUtilsTest, VirtualAssetsExistWithoutAFile) {
    FileUtils files;
    files.addVirtualAsset("MUSIC.mp3");
    EXPECT_TRUE(files.exists("MUSIC.mp3"));
    EXPECT_FALSE(files.exists("Other.mp3"));
    EXPECT_EQ(files.fullPathFor("MUSIC.mp3"), "");
    EXPECT_FALSE(files.readBytes("MUSIC.mp3").has_value());
}

TEST(FileUtilsTest, WritablePathAlwaysEndsWithASeparator) {
    FileUtils files;
    EXPECT_EQ(files.writablePath().back(), '/');
    files.setWritablePath("/data/game");
    EXPECT_EQ(files.writablePath(), "/data/game/");
    files.setWritablePath("/data/game/");
    EXPECT_EQ(files.writablePath(), "/data/game/");
    // Adding just a slash to an empty path would name the root of the file system, so the current
    // folder is used instead.
    files.setWritablePath("");
    EXPECT_EQ(files.writablePath(), "./");
}

}  // namespace
}  // namespace engine
