// The README's contact sheet: which shots it takes from a folder, and how it
// lays them out.
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "tools/contact_sheet_maker/ContactSheet.h"
#include "tools/contact_sheet_maker/ShotIndex.h"

namespace assets {
namespace {

RgbaImage filled(int width, int height, Colour colour) {
    RgbaImage image(width, height);
    // Four bytes are copied starting at red, so Colour must keep red, green, blue and alpha next
    // to each other, in the order a pixel stores them.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::copy_n(&colour.red, 4, image.at(x, y));
    return image;
}

// Reduces the listing to its captions, so that one comparison checks which shots were taken and in
// what order.
std::vector<std::string> captionsOf(const std::vector<ShotListing>& shots) {
    std::vector<std::string> captions;
    for (const ShotListing& shot : shots) captions.push_back(shot.caption);
    return captions;
}

TEST(ContactSheetShots, TheIndexGivesOrderAndCaptionsAndSkipsBadRows) {
    ScratchFolder folder;
    folder.write("01_First_Screen.png", "x");
    folder.write("02_MainScreen.png", "x");
    // Five rows, of which two survive. The row without a tab, the one that leaves the folder and
    // the one whose picture does not exist give one warning each, three in all. The last row ends
    // in a carriage return, which must not end up in the caption.
    folder.write("scenes.tsv",
                 "02_MainScreen.png\tMainScreen\n"
                 "no tab here\n"
                 "../escape.png\tOutside\n"
                 "03_Gone.png\tGone\n"
                 "01_First_Screen.png\tFirst_Screen\r\n");
    std::vector<std::string> warnings;
    const auto shots = listShots(folder.path(), warnings);
    // The index lists 02 before 01, so this order can't have come from sorting the names.
    EXPECT_EQ(captionsOf(shots), (std::vector<std::string>{"MainScreen", "First_Screen"}));
    EXPECT_EQ(shots.at(1).file, folder / "01_First_Screen.png");
    EXPECT_EQ(warnings.size(), 3u);
}

TEST(ContactSheetShots, WithoutAnIndexThePicturesComeInNameOrderCaptionedByName) {
    ScratchFolder folder;
    // The files are written out of order to show that the listing sorts them. A leading number and
    // its underscore are dropped from the caption, while "plain" has none and stays whole. The
    // text file is passed over without a warning, and so is the lack of an index.
    folder.write("02_MainScreen.png", "x");
    folder.write("01_First_Screen.png", "x");
    folder.write("notes.txt", "x");
    folder.write("plain.png", "x");
    std::vector<std::string> warnings;
    EXPECT_EQ(captionsOf(listShots(folder.path(), warnings)),
              (std::vector<std::string>{"First_Screen", "MainScreen", "plain"}));
    EXPECT_TRUE(warnings.empty());
}

TEST(ContactSheetShots, FirstOfEachCaptionKeepsTheFirstShotOfARepeatedSceneInPlace) {
    // Loading_Screen occurs at 02, 04 and 06. Only 02 may stay, in second place, and the other
    // captions keep their order around it.
    const std::vector<ShotListing> shots{{"01.png", "First_Screen"}, {"02.png", "Loading_Screen"},
                                         {"03.png", "SpaView"},      {"04.png", "Loading_Screen"},
                                         {"05.png", "NailSpa"},      {"06.png", "Loading_Screen"}};
    const auto kept = firstOfEachCaption(shots);
    EXPECT_EQ(captionsOf(kept), (std::vector<std::string>{"First_Screen", "Loading_Screen", "SpaView", "NailSpa"}));
    EXPECT_EQ(kept.at(1).file, "02.png");
}

TEST(ContactSheetLayout, GridCellsKeepTheShapeAndTheOrder) {
    const Colour red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    std::vector<SheetEntry> entries{{filled(40, 80, red), "a"}, {filled(40, 80, blue), "b"},
                                    {filled(40, 80, green), "c"}};
    SheetLayout layout;
    layout.columns = 2;
    layout.thumbnailWidth = 20;
    layout.captionHeight = 6;
    layout.gap = 4;
    // Shrinking 40x80 to a width of 20 gives a height of 40. Cells therefore repeat every 20 + 4 =
    // 24 pixels across and 40 + 6 + 4 = 50 down, and the sheet comes to 52x104.
    const RgbaImage sheet = composeContactSheet(entries, layout, nullptr);
    // Two columns of 20, three gaps; two rows of 40 + 6, three gaps.
    EXPECT_EQ(sheet.width, 4 + 2 * 24);
    EXPECT_EQ(sheet.height, 4 + 2 * 50);
    // The second column starts at 4 + 24 = 28 and the second row at 4 + 50 = 54; adding 10 and 20
    // reaches the middle of a thumbnail. Three entries in two columns fill the first row before
    // starting the second.
    EXPECT_EQ(sheet.colourAt(4 + 10, 4 + 20).red, 255);
    EXPECT_EQ(sheet.colourAt(28 + 10, 4 + 20).blue, 255);
    EXPECT_EQ(sheet.colourAt(4 + 10, 54 + 20).green, 255);
    // The empty fourth cell shows the background.
    EXPECT_EQ(sheet.colourAt(28 + 10, 54 + 20).green, sheet.colourAt(1, 1).green);
}

TEST(ContactSheetLayout, ShrinkingAveragesEverySourcePixel) {
    // One-pixel stripes, black and white: a sampled shrink would give pure black
    // or white, an averaged one mid grey.
    RgbaImage stripes(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t value = (x % 2) ? 255 : 0;
            std::uint8_t* pixel = stripes.at(x, y);
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = 255;
        }
    // Each result pixel stands for a 4x4 block with two black and two white columns, which
    // averages 127.5; the tolerance of 1 allows rounding either way.
    const RgbaImage small = shrinkToWidth(stripes, 2);
    ASSERT_EQ(small.height, 2);
    EXPECT_NEAR(small.colourAt(0, 0).red, 128, 1);
    EXPECT_NEAR(small.colourAt(1, 1).green, 128, 1);
    // An image without pixels has no proportions to keep, so it stays empty instead of taking the
    // width asked for.
    EXPECT_EQ(shrinkToWidth(RgbaImage{}, 10).width, 0);
}

}  // namespace
}  // namespace assets
