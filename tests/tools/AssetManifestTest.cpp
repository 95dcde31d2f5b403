/*
 * Feeds manifest text to AssetManifest::parse and checks both outcomes: a filled manifest, or an
 * empty result with the reasons in an error string. One sample covers the accepted row kinds, and
 * a table of broken rows runs through a parameterised test that fixes where the message points and
 * what it says. The remaining tests cover several errors in one text, a file that cannot be read,
 * and the manifest named by a macro. A result is asserted before it is dereferenced, because a
 * failed parse leaves nothing to read.
 */
#include "tools/manifest/AssetManifest.h"

#include <gtest/gtest.h>

#include <string>

namespace assets {
namespace {

constexpr const char* kSample = R"(# sample manifest
[Shared effects]
sound "butter apply .mp3"
sound "popup in.mp3"   chime   # trailing comment
sound "MUSIC.mp3" music
texture "Particle_SoftDot.png" 64x64 #FFFFFF
particle "spray.plist" spray "Particle_SoftDot.png" #80C0FF angle=270 duration=-1

[Face spa]
image "Spa__Mask_green.png" 340x400 #7BC86C "green mask" required
image Spa_PLate.png 220x100 #DDDDDD80 plate
font "arial.ttf" /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
)";

TEST(AssetManifest, KeepsNamesVerbatimAndReadsEveryRowKind) {
    std::string error;
    const auto manifest = AssetManifest::parse(kSample, "sample", &error);
    ASSERT_TRUE(manifest) << error;

    ASSERT_EQ(manifest->sounds().size(), 3u);
    EXPECT_EQ(manifest->sounds()[0].name, "butter apply .mp3");
    // This row gives no style, so Blip is the default.
    EXPECT_EQ(manifest->sounds()[0].style, SoundStyle::Blip);
    EXPECT_EQ(manifest->sounds()[1].name, "popup in.mp3");
    EXPECT_EQ(manifest->sounds()[1].style, SoundStyle::Chime);
    EXPECT_EQ(manifest->sounds()[2].style, SoundStyle::Music);

    // The texture row counts as an image too: it comes first, with the SoftDot look, and the two
    // image rows follow it in file order.
    ASSERT_EQ(manifest->images().size(), 3u);
    const ImageEntry& mask = manifest->images()[1];
    EXPECT_EQ(mask.name, "Spa__Mask_green.png");
    EXPECT_EQ(mask.size, (ImageSize{340, 400}));
    // The row writes only six hex digits, so alpha is filled in as 0xFF; the plate's eight digits
    // end in its own alpha, 80.
    EXPECT_EQ(mask.colour, (Colour{0x7B, 0xC8, 0x6C, 0xFF}));
    EXPECT_EQ(mask.label, "green mask");
    EXPECT_TRUE(mask.required);
    EXPECT_EQ(mask.origin.section, "Face spa");
    EXPECT_EQ(mask.origin.line, 10);
    EXPECT_FALSE(manifest->images()[2].required);
    EXPECT_EQ(manifest->images()[2].colour.alpha, 0x80);
    EXPECT_EQ(manifest->images()[0].look, ImageLook::SoftDot);

    ASSERT_EQ(manifest->particles().size(), 1u);
    const ParticleEntry& spray = manifest->particles()[0];
    EXPECT_EQ(spray.style, ParticleStyle::Spray);
    EXPECT_EQ(spray.texture, "Particle_SoftDot.png");
    ASSERT_EQ(spray.overrides.size(), 2u);
    EXPECT_EQ(spray.overrides[0], (std::pair<std::string, double>{"angle", 270}));
    EXPECT_EQ(spray.overrides[1], (std::pair<std::string, double>{"duration", -1}));

    ASSERT_EQ(manifest->fonts().size(), 1u);
    EXPECT_EQ(manifest->fonts()[0].name, "arial.ttf");

    EXPECT_EQ(manifest->imageSize("Spa__Mask_green.png"), (ImageSize{340, 400}));
    EXPECT_FALSE(manifest->imageSize("Spa_Mask_green.png"));  // a tidied name is a different asset
    // imageSize answers for images only, while lists also finds sounds.
    EXPECT_FALSE(manifest->imageSize("butter apply .mp3"));
    EXPECT_TRUE(manifest->lists("butter apply .mp3"));
    EXPECT_FALSE(manifest->lists("butter apply.mp3"));
}

struct MalformedRow {
    const char* row;
    const char* messagePart;
};

class MalformedManifestRow : public testing::TestWithParam<MalformedRow> {};

TEST_P(MalformedManifestRow, IsReportedWithItsLineNumber) {
    const std::string text = std::string("# header\nsound \"ok.mp3\"\n") + GetParam().row + "\nsound \"after.mp3\"\n";
    std::string error;
    EXPECT_FALSE(AssetManifest::parse(text, "m", &error));
    // Searching backwards from position 0 can match only at the start, so this demands that the
    // message begins with source name and line.
    EXPECT_EQ(error.rfind("m:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().messagePart), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "only the bad line is reported: " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MalformedManifestRow,
    testing::Values(MalformedRow{"image \"open quote.png 10x10 #FFFFFF x", "unterminated quote"},
                    MalformedRow{"image a\"b.png 10x10 #FFFFFF x", "stray quote"},
                    MalformedRow{"image \"a.png\"10x10 #FFFFFF x", "followed by a blank"},
                    MalformedRow{"picture \"a.png\"", "unknown row kind"},
                    MalformedRow{"image \"a.png\" 10 #FFFFFF x", "size must look like"},
                    MalformedRow{"image \"a.png\" 0x10 #FFFFFF x", "size must look like"},
                    MalformedRow{"image \"a.png\" 10x10 #FFFFF x", "colour must look like"},
                    MalformedRow{"image \"a.png\" 10x10 #FFFFFF", "expected image NAME"},
                    MalformedRow{"image \"a.png\" 10x10 #FFFFFF x maybe", "\"required\""},
                    MalformedRow{"image \"a.mp3\" 10x10 #FFFFFF x", "names a .png file"},
                    MalformedRow{"image \"art/a.png\" 10x10 #FFFFFF x", "bare file name"},
                    MalformedRow{"sound \"ok.mp3\"", "already listed on line 2"},
                    MalformedRow{"sound \"b.mp3\" loud", "unknown sound style"},
                    MalformedRow{"particle \"p.plist\" fizz \"t.png\" #FFFFFF", "unknown particle style"},
                    MalformedRow{"particle \"p.plist\" burst \"t.png\" #FFFFFF speed=fast", "needs a number"},
                    MalformedRow{"particle \"p.plist\" burst \"t.png\" #FFFFFF colour=1", "particle property key"},
                    MalformedRow{"particle \"p.plist\" burst \"missing.png\" #FFFFFF", "not listed as an image"},
                    MalformedRow{"font \"arial.ttf\"", "expected font NAME"},
                    MalformedRow{"[Unclosed section", "closing ']'"}));

TEST(AssetManifest, ReportsEveryBadLineNotJustTheFirst) {
    std::string error;
    EXPECT_FALSE(AssetManifest::parse("sound \"a.mp3\" loud\nsound \"b.mp3\"\nimage \"c.png\" 1x1\n", "m", &error));
    EXPECT_NE(error.find("m:1: "), std::string::npos) << error;
    EXPECT_NE(error.find("m:3: "), std::string::npos) << error;
    EXPECT_EQ(error.find("m:2: "), std::string::npos) << error;
}

TEST(AssetManifest, MissingFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(AssetManifest::load("/nonexistent/manifest", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(AssetManifest, ShippedManifestParses) {
    std::string error;
    // The path is a macro that has to expand to a string when this is compiled.
    const auto manifest = AssetManifest::load(TUMBLEFORD_MANIFEST_PATH, &error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_FALSE(manifest->images().empty());
    EXPECT_FALSE(manifest->sounds().empty());
}

}  // namespace
}  // namespace assets
