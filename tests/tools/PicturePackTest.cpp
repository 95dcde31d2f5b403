/*
 * Draws pictures from manifest rows and inspects their pixels, then writes whole packs and
 * inspects the files. pictureOf takes a row through parsing and drawing; Placed sets the result at
 * a point of the scene, so that parts drawn as separate images can be compared where they overlap.
 * The coordinates in these tests are scene positions the parts must agree on: moving a part or
 * changing its proportions can break them. Tests that need the emoji font skip or shorten
 * themselves when it is not installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/tools/ScratchFolder.h"
#include "tools/manifest/AssetManifest.h"
#include "tools/manifest/ManifestPicture.h"
#include "tools/pack/EmojiFont.h"
#include "tools/pack/PictureImage.h"
#include "tools/pack/PlaceholderPack.h"
#include "tools/pack/PngFile.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

bool emojiFontInstalled() { return fs::exists(kDefaultEmojiFont); }

// The ASSERT macros return without a value, so they can't be used in a function that returns one.
// A bad row is recorded as a failure here and the caller gets an empty manifest.
AssetManifest manifestFrom(const std::string& text) {
    std::string error;
    auto manifest = AssetManifest::parse(text, "test", &error);
    EXPECT_TRUE(manifest) << error;
    return manifest ? *manifest : AssetManifest{};
}

// Parses the text, which must hold an image row, and draws its first image. The fonts are passed
// as plain pointers, so both owners have to live until drawPicture returns. A failed drawing is
// recorded with its row and reason, and gives an empty image.
RgbaImage pictureOf(const std::string& row) {
    const AssetManifest manifest = manifestFrom(row);
    std::string error;
    const auto emoji = EmojiFont::open(kDefaultEmojiFont, error);
    const auto label = LabelFont::open(kLabelFont, error);
    std::string problem;
    auto image = drawPicture(manifest.images().at(0), {emoji.get(), label.get()}, problem);
    EXPECT_TRUE(image) << row << ": " << problem;
    return image ? *image : RgbaImage{};
}

int visiblePixels(const RgbaImage& image, int leastAlpha = 32) {
    int count = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. The default
    // threshold of 32 leaves out faint edge pixels; passing 1 counts whatever is not fully clear.
    for (std::size_t at = 3; at < image.pixels.size(); at += 4) count += image.pixels[at] >= leastAlpha;
    return count;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An image placed in the scene: its centre and size in design units (y up).
struct Placed {
    RgbaImage image;
    float centreX, centreY;
    // Alpha of the pixel over the design point; 0 outside the image.
    int alphaAt(float x, float y) const {
        // Finds the distance from the image's left and top edges; y is turned round because rows
        // count downwards. For a 260x80 image centred on (379, 739) the edges are x = 249 and y =
        // 779, so the point (249.5, 778.5) falls in pixel (0, 0).
        const int px = static_cast<int>(x - (centreX - image.width / 2.0f));
        const int py = static_cast<int>((centreY + image.height / 2.0f) - y);
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) return 0;
        return image.at(px, py)[3];
    }
    // These two undo alphaAt and give the centre of a pixel. The added half keeps the point away
    // from the pixel's border, where a small rounding error in the float arithmetic could select
    // its neighbour.
    float designX(int px) const { return centreX - image.width / 2.0f + px + 0.5f; }
    float designY(int py) const { return centreY + image.height / 2.0f - py - 0.5f; }
};

// Design points of the image's dark opaque pixels (eyes, lashes).
std::vector<std::pair<float, float>> darkPoints(const Placed& placed) {
    std::vector<std::pair<float, float>> points;
    for (int y = 0; y < placed.image.height; ++y) {
        for (int x = 0; x < placed.image.width; ++x) {
            const std::uint8_t* p = placed.image.at(x, y);
            // A sum below 240 means the three channels average under 80, which leaves out lighter
            // colours; the alpha limit leaves out soft edges.
            if (p[3] > 200 && p[0] + p[1] + p[2] < 240) points.emplace_back(placed.designX(x), placed.designY(y));
        }
    }
    return points;
}

TEST(PicturePack, EveryNamedSubjectDrawsSomething) {
    for (const PictureKind kind : {PictureKind::Button, PictureKind::Scene, PictureKind::Shape, PictureKind::Figure}) {
        // The subjects come from the manifest code's own list, so a new one is tested without a
        // change here. The kinds left out are Emoji, whose subject is a code point, and Text and
        // Panel, whose rows carry none.
        for (const std::string_view subject : pictureSubjects(kind)) {
            const std::string row = "image \"a.png\" 200x200 #80C0FFC0 x draw=" + std::string(pictureKindName(kind)) +
                                    ":" + std::string(subject) + "\n";
            // More than 200 of the 40000 pixels must show, enough to rule out a blank image or a
            // few stray dots.
            EXPECT_GT(visiblePixels(pictureOf(row)), 200) << row;
        }
    }
}

TEST(PicturePack, EmojiAreScaledIntoTheirImageAndTinted) {
    if (!emojiFontInstalled()) GTEST_SKIP() << "needs fonts-noto-color-emoji";
    // U+1F457, the dress, is blue in the font.
    const RgbaImage plain = pictureOf("image \"a.png\" 300x380 #E53935 dress draw=emoji:1F457\n");
    // Only the tint option differs from the row above, so any difference between the images comes
    // from it.
    const RgbaImage red = pictureOf("image \"a.png\" 300x380 #E53935 dress draw=emoji:1F457,tint\n");
    ASSERT_EQ(plain.width, 300);
    ASSERT_EQ(plain.height, 380);
    EXPECT_EQ(plain.at(0, 0)[3], 0) << "the corner stays clear";
    EXPECT_EQ(plain.at(299, 379)[3], 0);
    // Cropped to its visible pixels, the emoji meets the image's sides.
    int leftmost = plain.width, rightmost = -1;
    // Summed over the clearly visible pixels, the channels show the overall hue without depending
    // on any single spot.
    long redSum = 0, blueSum = 0, tintRed = 0, tintBlue = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            if (plain.at(x, y)[3] > 128) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
                redSum += plain.at(x, y)[0];
                blueSum += plain.at(x, y)[2];
            }
            if (red.at(x, y)[3] > 128) {
                tintRed += red.at(x, y)[0];
                tintBlue += red.at(x, y)[2];
            }
        }
    }
    // The columns run from 0 to 299, so the shape may stop at most three pixels short of either
    // side. If nothing was visible, the starting values 300 and -1 would fail both checks.
    EXPECT_LE(leftmost, 3);
    EXPECT_GE(rightmost, 296);
    EXPECT_GT(blueSum, redSum) << "the font's own colours";
    // The tint #E53935 has red 229 and blue 53, a ratio of about 4.3, so a factor of two leaves
    // room for shading.
    EXPECT_GT(tintRed, tintBlue * 2) << "the tint's colour";
    EXPECT_EQ(visiblePixels(plain), visiblePixels(red)) << "a tint keeps the shape";
}

TEST(PicturePack, BlinkLidsCoverTheOpenEyesAtTheLayoutPlaces) {
    // Dress-up body at (474, 610), blink at (512, 695); home: both at the figure's centre;
    // the baby at (424, 727) blinking at (424, 816); the patient's eyes at (492, 712.4), blink at (493, 696).
    struct Pair {
        const char* body;
        float bodyX, bodyY;
        const char* blink;
        float blinkX, blinkY;
    };
    // Both rows of a pair use the same who= number, so that the lids are drawn for the character
    // whose eyes they cover.
    for (const Pair& pair :
         {Pair{"400x800 #F48FB1 c draw=figure:dress-body,who=3", 474, 610,
               "160x50 #6D4C41 e draw=figure:dress-eyes-shut,who=3", 512, 695},
          Pair{"300x480 #F48FB1 c draw=figure:home-body,who=1", 212, 257,
               "140x50 #6D4C41 e draw=figure:home-eyes-shut,who=1", 212, 257},
          Pair{"280x460 #90CAF9 c draw=figure:home-body,who=2", 613, 495,
               "140x50 #6D4C41 e draw=figure:home-eyes-shut,who=2", 613, 495},
          Pair{"300x420 #F8BBD0 c draw=figure:baby,who=4", 424, 727,
               "120x40 #6D4C41 e draw=figure:baby-eyes-shut,who=4", 424, 816},
          Pair{"260x80 #5D4037 c draw=figure:doctor-eyes-open,who=5", 492, 712.4f,
               "260x80 #6D4C41 e draw=figure:doctor-eyes-shut,who=5", 493, 696}}) {
        const Placed body{pictureOf(std::string("image \"b.png\" ") + pair.body + "\n"), pair.bodyX, pair.bodyY};
        const Placed blink{pictureOf(std::string("image \"e.png\" ") + pair.blink + "\n"), pair.blinkX, pair.blinkY};
        // The eyes' white glints are the only pure white on the face.
        int glints = 0, covered = 0;
        for (int y = 0; y < body.image.height; ++y) {
            for (int x = 0; x < body.image.width; ++x) {
                const std::uint8_t* p = body.image.at(x, y);
                // Keeps only opaque pixels that are nearly pure white in all three channels.
                if (p[3] < 250 || p[0] < 250 || p[1] < 250 || p[2] < 250) continue;
                ++glints;
                // Goes from body pixel to scene point to blink pixel. In the first pair the blink
                // spans x 432 to 592 and y 670 to 720, which is columns 158 to 318 and rows 290 to
                // 340 of the body. A glint outside that window reads alpha 0 and counts as
                // uncovered.
                covered += blink.alphaAt(body.designX(x), body.designY(y)) > 250;
            }
        }
        // Without this check, a body with no glints at all would pass the next line as 0 equal to
        // 0.
        EXPECT_GT(glints, 20) << pair.body;
        EXPECT_EQ(covered, glints) << pair.body << ": every glint under a lid";
    }
}

TEST(PicturePack, SpaPartsMeetAroundTheEyes) {
    // The eyes span y 699 to 779. The head top reaches down to 740 and so overlaps them, which
    // means its lower part must be clear there. The hair image ends at 789, above the eyes, so it
    // passes by its position alone.
    const Placed eyes{pictureOf("image \"e.png\" 260x80 #5D4037 e draw=figure:spa-eyes-open,who=2\n"), 379, 739};
    const Placed face{pictureOf("image \"f.png\" 420x460 #F8BBD0 f draw=figure:spa-face,who=2\n"), 374, 715};
    const Placed headTop{pictureOf("image \"h.png\" 420x200 #F8BBD0 h draw=figure:spa-head-top,who=2\n"), 380, 840};
    const Placed mask{pictureOf("image \"m.png\" 340x400 #81C784 m draw=figure:mask\n"), 367, 749};
    const Placed hair{pictureOf("image \"s.png\" 460x520 #FFFFFF s draw=figure:hair-styled\n"), 367, 1049};
    const auto points = darkPoints(eyes);
    // The loop below proves nothing if it has no points to visit.
    ASSERT_GT(points.size(), 400u);
    for (const auto& [x, y] : points) {
        // A misplaced part would fail at hundreds of points, so the loop stops at the first one.
        ASSERT_EQ(face.alphaAt(x, y), 255) << "eye on the face at " << x << ", " << y;
        ASSERT_EQ(headTop.alphaAt(x, y), 0) << "the spa draws its head top over the eyes: " << x << ", " << y;
        ASSERT_EQ(mask.alphaAt(x, y), 0) << "the mask has holes for the eyes: " << x << ", " << y;
        ASSERT_EQ(hair.alphaAt(x, y), 0) << "the salon's hair clears the eyes: " << x << ", " << y;
    }
    // The face's top edge rounds off inside its image: no row of the image's top is cut flat.
    int topRow = 0;
    for (int x = 0; x < face.image.width; ++x) topRow += face.image.at(x, 0)[3] > 0;
    EXPECT_EQ(topRow, 0);
    EXPECT_EQ(headTop.image.at(headTop.image.width / 2, 0)[3], 0) << "the hair cap rounds off too";
}

TEST(PicturePack, AClearRowStaysAnInvisibleTouchArea) {
    // The colour's alpha decides whether anything is drawn: 00 must leave every pixel clear, while
    // 01, the smallest step above it, must leave a trace. The threshold of 1 is needed because the
    // default of 32 would count neither.
    EXPECT_EQ(visiblePixels(pictureOf("image \"a.png\" 30x30 #FFFFFF00 \"tap area\" draw=shape:cream\n"), 1), 0);
    EXPECT_GT(visiblePixels(pictureOf("image \"a.png\" 30x30 #FFFFFF01 \"tap area\" draw=shape:cream\n"), 1), 0);
}

TEST(PicturePack, CountsLabelledBoxesAndFallsBackWithoutTheEmojiFont) {
    ScratchFolder folder;
    const AssetManifest manifest = manifestFrom(
        "image \"old.png\" 40x30 #FF0000 red\n"
        "image \"dress.png\" 96x96 #EC407A dress draw=emoji:1F457\n"
        "image \"towel.png\" 96x96 #FFAB91 towel draw=shape:towel\n"
        "texture \"dot.png\" 16x16 #FFFFFF\n");
    // The font path leads nowhere, so the dress can't be drawn. The pack must still succeed, put a
    // labelled box in its place, list it next to the row that has no draw=, and warn about it.
    const PackResult missing = writePlaceholderPack(manifest, folder.path(), {kLabelFont, "/nonexistent/emoji.ttf"});
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(missing.labelledBoxes, (std::vector<std::string>{"old.png", "dress.png"}))
        << "textures are no boxes; a drawn shape needs no font";
    bool warned = false;
    for (const std::string& warning : missing.warnings) warned |= warning.find("emoji") != std::string::npos;
    EXPECT_TRUE(warned);
    std::string error;
    const auto box = readPng(folder / "dress.png", error);
    ASSERT_TRUE(box) << error;
    EXPECT_EQ(box->colourAt(48, 10), (Colour{0xEC, 0x40, 0x7A, 255})) << "the labelled box in the row's colour";

    // Returns instead of skipping, because the fallback half has already been tested and should
    // count as passed.
    if (!emojiFontInstalled()) return;
    // Writes into the same folder again. With the font present the dress is a real picture, which
    // leaves only the row without draw=.
    const PackResult found = writePlaceholderPack(manifest, folder.path(), {kLabelFont, kDefaultEmojiFont});
    EXPECT_EQ(found.labelledBoxes, (std::vector<std::string>{"old.png"}));
}

TEST(PicturePack, SamePicturesGiveTheSameBytesAndSayTheyAreGenerated) {
    const std::string rows =
        "image \"bg.png\" 300x450 #BFE6E0 spa draw=scene:spa\n"
        "image \"hair.png\" 230x260 #FFFFFF hair draw=figure:hair-wet\n"
        "image \"gear.png\" 100x100 #7E57C2 gear draw=button:2699\n"
        "image \"title.png\" 300x100 #FF80AB Tumbleford draw=text\n";
    ScratchFolder first, second;
    const AssetManifest manifest = manifestFrom(rows);
    // Two packs from one manifest go to separate folders and are compared byte for byte, so
    // nothing that changes between runs, such as a time or a random number, may get into the
    // files.
    ASSERT_TRUE(writePlaceholderPack(manifest, first.path(), {kLabelFont, kDefaultEmojiFont}).ok());
    ASSERT_TRUE(writePlaceholderPack(manifest, second.path(), {kLabelFont, kDefaultEmojiFont}).ok());
    for (const char* name : {"bg.png", "hair.png", "gear.png", "title.png"}) {
        const std::string bytes = fileBytes(first / name);
        EXPECT_EQ(bytes, fileBytes(second / name)) << name;
        // The word is searched for in the raw file, so the note has to be stored uncompressed in
        // the PNG.
        EXPECT_NE(bytes.find("generated"), std::string::npos) << name << " is marked as generated";
    }
    if (emojiFontInstalled()) {
        EXPECT_NE(fileBytes(first / "gear.png").find("SIL Open Font License"), std::string::npos)
            << "pictures made from the font name it";
    }
    // The background uses no emoji, so it must not carry the font's licence note, whether or not
    // the font is installed.
    EXPECT_EQ(fileBytes(first / "bg.png").find("SIL Open Font License"), std::string::npos);
}

}  // namespace
}  // namespace assets
