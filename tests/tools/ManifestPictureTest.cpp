/*
 * Covers the optional draw= field of image rows, which says what picture to make. One test parses
 * good rows and checks the kind, subject and options they yield; a parameterised one appends a bad
 * field to a row and expects the whole manifest to be refused, with a message naming the line and
 * the image.
 */
#include "tools/manifest/AssetManifest.h"

#include <gtest/gtest.h>

#include <string>

namespace assets {
namespace {

TEST(ManifestPicture, RowsSayWhatToDrawAndOldRowsStillRead) {
    std::string error;
    // After the label, required and draw= may appear in either order, and both may be left out. A
    // draw value is a kind, then a subject after a colon where the kind takes one, then options
    // split by commas.
    const auto manifest = AssetManifest::parse(
        "image \"old.png\" 10x10 #FFFFFF \"old box\" required\n"
        "image \"shoe.png\" 240x120 #8D6E63 \"shoes 1\" draw=emoji:1F460,pair,size=62\n"
        "image \"gear.png\" 100x100 #7E57C2 gear draw=button:2699 required\n"
        "image \"next.png\" 100x100 #66BB6A next required draw=button:next\n"
        "image \"face.png\" 420x460 #F8BBD0 \"1 face\" draw=figure:spa-face,who=3\n"
        "image \"title.png\" 600x300 #FF80AB Tumbleford draw=text\n"
        "image \"panel.png\" 768x150 #FFF3E0 categories draw=panel\n",
        "m", &error);
    ASSERT_TRUE(manifest) << error;
    const auto& images = manifest->images();
    ASSERT_EQ(images.size(), 7u);
    EXPECT_FALSE(images[0].picture) << "a row without draw= keeps the labelled box";
    EXPECT_TRUE(images[0].required);

    ASSERT_TRUE(images[1].picture);
    EXPECT_EQ(images[1].picture->kind, PictureKind::Emoji);
    EXPECT_EQ(images[1].picture->subject, "1F460");
    // An option may be a bare word, tested with has, or a key with a value, read as text through
    // value.
    EXPECT_TRUE(images[1].picture->has("pair"));
    EXPECT_FALSE(images[1].picture->has("tint"));
    EXPECT_EQ(images[1].picture->value("size"), "62");
    EXPECT_EQ(images[1].label, "shoes 1");

    for (const int index : {2, 3}) {
        EXPECT_TRUE(images[index].required) << "required and draw= come in either order";
        EXPECT_EQ(images[index].picture->kind, PictureKind::Button);
    }
    EXPECT_EQ(images[3].picture->subject, "next");
    EXPECT_EQ(images[4].picture->kind, PictureKind::Figure);
    EXPECT_EQ(images[4].picture->value("who"), "3");
    // This row sets no size, so the second argument comes back as the fallback.
    EXPECT_EQ(images[4].picture->value("size", "100"), "100");
    EXPECT_EQ(images[5].picture->kind, PictureKind::Text);
    EXPECT_EQ(images[6].picture->kind, PictureKind::Panel);
    EXPECT_TRUE(images[6].picture->subject.empty());
}

struct BadPicture {
    const char* field;
    const char* messagePart;
};

class BadPictureRow : public testing::TestWithParam<BadPicture> {};

TEST_P(BadPictureRow, FailsTheManifestOnItsLine) {
    const std::string text = std::string("sound \"ok.mp3\"\nimage \"a.png\" 10x10 #FFFFFF x ") + GetParam().field + "\n";
    std::string error;
    EXPECT_FALSE(AssetManifest::parse(text, "m", &error));
    EXPECT_EQ(error.rfind("m:2: \"a.png\": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().messagePart), std::string::npos) << error;
}

// The emoji 110000 is valid hex but lies just past 10FFFF, the last Unicode code point. The
// misspelt "towl" must be answered with the list of known shapes, beginning with towel. Sizes are
// refused both for being out of range (0 is below 5) and for not being numbers, and who= is tried
// on both sides of its range with 0 and 12. The quoted draw= in the last row is not accepted as a
// field, because quotes turn it into plain text.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadPictureRow,
    testing::Values(BadPicture{"draw=sticker:1F600", "unknown picture kind \"sticker\""},
                    BadPicture{"draw=emoji", "needs a subject"},
                    BadPicture{"draw=emoji:dress", "unknown emoji \"dress\""},
                    BadPicture{"draw=emoji:110000", "unknown emoji"},
                    BadPicture{"draw=button:stop", "unknown button \"stop\""},
                    BadPicture{"draw=shape:towl", "unknown shape \"towl\" (towel,"},
                    BadPicture{"draw=scene:moon", "unknown scene"},
                    BadPicture{"draw=figure:tail", "unknown figure"},
                    BadPicture{"draw=text:hello", "takes no subject"},
                    BadPicture{"draw=emoji:1F457,", "empty picture option"},
                    BadPicture{"draw=emoji:1F457,tnit", "unknown picture option \"tnit\""},
                    BadPicture{"draw=emoji:1F457,size=0", "takes size=5..100"},
                    BadPicture{"draw=emoji:1F457,size=big", "takes size=5..100"},
                    BadPicture{"draw=emoji:1F457,at=middle", "at=top|bottom"},
                    BadPicture{"draw=emoji:1F457,turn=x", "turn=-360..360"},
                    BadPicture{"draw=emoji:1F457,colour=red", "takes size="},
                    BadPicture{"draw=shape:seam,look=0", "look= takes a variant number"},
                    BadPicture{"draw=figure:pimple,who=0", "who= takes a character number"},
                    BadPicture{"draw=figure:pimple,who=12", "who= takes a character number"},
                    BadPicture{"draw=emoji:1F457 draw=emoji:1F460", "once each"},
                    BadPicture{"required required", "once each"},
                    BadPicture{"\"draw=emoji:1F457\"", "once each"}));

}  // namespace
}  // namespace assets
