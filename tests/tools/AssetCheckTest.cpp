/*
 * Tests the asset check at two levels: checkAssetFolder is called directly on scratch folders, and
 * the built checker program is run for its exit code. Most cases write the complete fixture,
 * damage it in one or more ways and compare the report. The strip test uses a manifest of its own,
 * because it is about pictures that need each other and not about single rows. The program's cases
 * work on a "pack" subfolder, with the manifest kept outside it.
 */
#include "tools/check/AssetCheck.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "tests/tools/ScratchFolder.h"
#include "tools/pack/PngFile.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

// Five rows, of which only the first is marked required. The odd spellings are deliberate test
// data: the double underscore and the blank before ".mp3" must match exactly.
constexpr const char* kFixtureManifest = R"([Face spa]
image "Spa__Mask_green.png" 20x10 #00FF00 mask required
image "BV_ShowerDrope.png" 12x12 #0000FF drops
image "Spa_PLate.png" 8x4 #FFFFFF plate
sound "butter apply .mp3"
particle "spray.plist" spray "Spa_PLate.png" #FFFFFF
)";

void writeImage(const ScratchFolder& folder, const std::string& name, int width, int height) {
    fs::create_directories((folder / name).parent_path());
    std::string error;
    // ASSERT_ returns from this helper only, not from the calling test, and needs a function that
    // returns void.
    ASSERT_TRUE(writePng(folder / name, RgbaImage(width, height), error)) << error;
}

// The complete fixture: every row present at its size, the plate in a subfolder.
void writeCompleteFolder(const ScratchFolder& folder) {
    writeImage(folder, "Spa__Mask_green.png", 20, 10);
    writeImage(folder, "BV_ShowerDrope.png", 12, 12);
    writeImage(folder, "art/Spa_PLate.png", 8, 4);
    folder.write("butter apply .mp3", "sound");
    folder.write("spray.plist", "<plist/>");
    // The complete folder must report no extras, so this file proves that hidden names are
    // skipped.
    folder.write(".DS_Store", "hidden files are not assets");
}

AssetManifest fixtureManifest() {
    std::string error;
    auto manifest = AssetManifest::parse(kFixtureManifest, "fixture", &error);
    // EXPECT_ is used because ASSERT_ does not compile in a function that returns a value.
    EXPECT_TRUE(manifest) << error;
    return *manifest;
}

TEST(AssetCheck, CompleteFolderPassesAndSubfoldersCountByBareName) {
    ScratchFolder folder;
    writeCompleteFolder(folder);
    const AssetCheckReport report = checkAssetFolder(fixtureManifest(), folder.path());
    EXPECT_TRUE(report.passed()) << describeReport(report);
    // Sound and particle rows count along with the three images.
    EXPECT_EQ(report.listed, 5);
    EXPECT_TRUE(report.extra.empty()) << describeReport(report);
}

TEST(AssetCheck, ListsMissingExtraAndWrongSize) {
    ScratchFolder folder;
    writeCompleteFolder(folder);
    fs::remove(folder / "Spa__Mask_green.png");
    // One pixel too high is enough: the size must be exact.
    writeImage(folder, "BV_ShowerDrope.png", 12, 13);
    folder.write("Spa_Mask_green.png", "a tidied name is an extra, not the asset");
    folder.write("butter apply.mp3", "neither is a name without its blank");
    // Now only "butter apply.mp3" is left, and it must not stand in for the name with the blank.
    fs::remove(folder / "butter apply .mp3");

    const AssetCheckReport report = checkAssetFolder(fixtureManifest(), folder.path());
    EXPECT_FALSE(report.passed());
    // Stops here on a wrong count, since the lines below index into the list. The entries follow
    // the manifest's order, with the mask before the sound.
    ASSERT_EQ(report.missing.size(), 2u);
    EXPECT_EQ(report.missing[0].name, "Spa__Mask_green.png");
    EXPECT_TRUE(report.missing[0].required);
    EXPECT_EQ(report.missing[0].section, "Face spa");
    EXPECT_EQ(report.missing[1].name, "butter apply .mp3");
    EXPECT_FALSE(report.missing[1].required);
    ASSERT_EQ(report.wrongSize.size(), 1u);
    EXPECT_EQ(report.wrongSize[0].name, "BV_ShowerDrope.png");
    EXPECT_EQ(report.wrongSize[0].found, (ImageSize{12, 13}));
    EXPECT_EQ(report.extra, (std::vector<std::string>{"Spa_Mask_green.png", "butter apply.mp3"}));

    const std::string text = describeReport(report);
    EXPECT_NE(text.find("\"Spa__Mask_green.png\"  image, required (hit-tested), Face spa"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"BV_ShowerDrope.png\"  is 12 x 13, manifest says 12 x 12"), std::string::npos) << text;
}

// The name is present, so the row is not missing. No size can be read from the contents, so found
// stays empty and the problem text gives the reason.
TEST(AssetCheck, FileThatIsNoPngCountsAsWrongSize) {
    ScratchFolder folder;
    writeCompleteFolder(folder);
    folder.write("BV_ShowerDrope.png", "GIF89a: another format, renamed to .png");
    const AssetCheckReport report = checkAssetFolder(fixtureManifest(), folder.path());
    ASSERT_EQ(report.wrongSize.size(), 1u);
    EXPECT_FALSE(report.wrongSize[0].found);
    EXPECT_EQ(report.wrongSize[0].problem, "not a PNG file");
}

TEST(AssetCheck, SameNameInTwoSubfoldersIsReported) {
    ScratchFolder folder;
    writeCompleteFolder(folder);
    writeImage(folder, "more/Spa_PLate.png", 8, 4);
    const AssetCheckReport report = checkAssetFolder(fixtureManifest(), folder.path());
    // A duplicate is only reported, by its path within the folder, and does not fail the check.
    EXPECT_TRUE(report.passed());
    EXPECT_EQ(report.foundTwice, (std::vector<std::string>{"more/Spa_PLate.png"}));
}

// The scooter's strips: every numbered button needs the picture it puts on the scooter,
// and the headlight's colour strip needs at least one pair or its popup never ends.
TEST(AssetCheck, StripButtonsNeedTheirPicturesAndTheHeadlightNeedsOneColour) {
    // The pairs go by number: SR_ScrollThumb_1_1 needs SR_StickeUse1, and SR_PopupBulb_Thumb_1
    // needs SR_PopupBulb_Use_1.
    constexpr const char* kScooterManifest = R"([Scooter]
image "SR_ScrollThumb_1_1.png" 4x4 #FFFFFF sticker
image "SR_StickeUse1.png" 4x4 #FFFFFF sticker
image "SR_PopupBulb_Thumb_1.png" 4x4 #FFFFFF colour
image "SR_PopupBulb_Use_1.png" 4x4 #FFFFFF lamp
)";
    std::string error;
    const auto manifest = AssetManifest::parse(kScooterManifest, "fixture", &error);
    ASSERT_TRUE(manifest) << error;
    struct Row {
        const char* name;
        std::vector<const char*> files;
        // The exact messages expected, none when every button has its picture.
        std::vector<std::string> unpaired;
    };
    // In the second row SR_ScrollThumb_1_0 is not in the manifest, so the pairing has to look at
    // the files in the folder as well as at the listed rows.
    const std::vector<Row> rows = {
        {"all paired",
         {"SR_ScrollThumb_1_1.png", "SR_StickeUse1.png", "SR_PopupBulb_Thumb_1.png", "SR_PopupBulb_Use_1.png"},
         {}},
        {"a sticker without its picture",
         {"SR_ScrollThumb_1_1.png", "SR_ScrollThumb_1_0.png", "SR_StickeUse1.png", "SR_PopupBulb_Thumb_1.png",
          "SR_PopupBulb_Use_1.png"},
         {"\"SR_ScrollThumb_1_0.png\" without \"SR_StickeUse0.png\""}},
        {"no colour pair",
         {"SR_ScrollThumb_1_1.png", "SR_StickeUse1.png", "SR_PopupBulb_Use_1.png"},
         {"no \"SR_PopupBulb_Thumb_%d.png\" with its \"SR_PopupBulb_Use_%d.png\""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so files from the row before cannot complete a pair.
        ScratchFolder folder;
        for (const char* name : row.files) writeImage(folder, name, 4, 4);
        const AssetCheckReport report = checkAssetFolder(*manifest, folder.path());
        EXPECT_EQ(report.unpaired, row.unpaired) << describeReport(report);
        // The last row also lacks a listed picture, which fails the check by itself. Only rows
        // with nothing missing show what an unpaired button does alone.
        if (report.missing.empty()) {
            EXPECT_EQ(report.passed(), row.unpaired.empty()) << "an unpaired button fails the check";
        }
    }
}

struct ExitCase {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*prepare)(const ScratchFolder&);
    int exitCode;
};

class CheckerExitCode : public testing::TestWithParam<ExitCase> {};

// Runs the real program and reads its exit code: 0 for a pass, even with extras, 1 for a missing
// or wrongly sized asset, and 2 when the folder does not exist.
TEST_P(CheckerExitCode, FailsOnlyOnMissingOrWrongSize) {
    ScratchFolder folder;
    writeCompleteFolder(folder);
    GetParam().prepare(folder);
    // Lies beside "pack", not in it, so it is never part of the folder being checked.
    folder.write(".manifest", kFixtureManifest);
    // The quotes keep each path one argument for the shell, even if it contains a blank.
    const std::string command = std::string("'") + TUMBLEFORD_ASSET_CHECK_PROGRAM + "' '" +
                                (folder / "pack").string() + "' --manifest '" + (folder / ".manifest").string() +
                                "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code; WEXITSTATUS is meaningful only after a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);
}

// Each case moves the fixture into "pack/" (or leaves none) and breaks it one way.
void movedIntoPack(const ScratchFolder& folder) {
    // The target folder must exist before anything can be renamed into it.
    fs::create_directories(folder / "pack");
    // "art" moves as a whole and takes the plate with it.
    for (const char* name : {"Spa__Mask_green.png", "BV_ShowerDrope.png", "art", "butter apply .mp3", "spray.plist"}) {
        fs::rename(folder / name, folder / "pack" / name);
    }
}

// The last case moves nothing, so "pack" never exists. The closing lambda names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Folders, CheckerExitCode,
    testing::Values(
        ExitCase{"complete", [](const ScratchFolder& f) { movedIntoPack(f); }, 0},
        ExitCase{"extra_only",
                 [](const ScratchFolder& f) {
                     movedIntoPack(f);
                     f.write("pack/unused.png", "x");
                 },
                 0},
        ExitCase{"optional_missing",
                 [](const ScratchFolder& f) {
                     movedIntoPack(f);
                     // This row is not marked required, yet its absence still gives exit code 1.
                     fs::remove(f / "pack/spray.plist");
                 },
                 1},
        ExitCase{"wrong_size",
                 [](const ScratchFolder& f) {
                     movedIntoPack(f);
                     // 10 x 20 has as many pixels as the 20 x 10 asked for, so only comparing each
                     // side finds the error.
                     writeImage(f, "pack/Spa__Mask_green.png", 10, 20);
                 },
                 1},
        ExitCase{"no_folder", [](const ScratchFolder&) {}, 2}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assets
