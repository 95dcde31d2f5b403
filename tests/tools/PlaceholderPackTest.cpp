/*
 * The tests parse literal manifest rows, let writePlaceholderPack fill a ScratchFolder, and judge
 * the result by reading the files back from disk. The particle style cases and the test of the
 * shipped sounds need no folder: they hand parsed entries straight to particleProperties or
 * synthesiseSound. The label font and the lame encoder may be absent on a machine, so checks that
 * depend on them are left out there while the rest of the test still runs, except that the stale
 * file test is skipped as a whole without the font.
 */
#include "tools/pack/PlaceholderPack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "tests/tools/ScratchFolder.h"
#include "tools/pack/ParticleDescription.h"
#include "tools/pack/PlaceholderImage.h"
#include "tools/pack/PngFile.h"
#include "tools/pack/SoundSynth.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// EXPECT is used because a fatal ASSERT can only stand in a function returning void. After a parse
// failure the caller goes on with an empty manifest instead of dereferencing an empty optional,
// and the test is already marked as failed.
AssetManifest manifestFrom(const std::string& text) {
    std::string error;
    auto manifest = AssetManifest::parse(text, "test", &error);
    EXPECT_TRUE(manifest) << error;
    return manifest ? *manifest : AssetManifest{};
}

// A file that cannot be opened gives an empty string, so callers check the size before they look
// at single bytes.
std::string fileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The shell's exit status is the answer: 0 when it finds lame on the PATH. Its output is thrown
// away to keep the test log readable.
bool lameInstalled() { return std::system("command -v lame >/dev/null 2>&1") == 0; }

TEST(PlaceholderPack, ImagesHaveTheListedSizeColourAndLabel) {
    ScratchFolder folder;
    const AssetManifest manifest = manifestFrom(
        "image \"Spa__Mask_green.png\" 37x23 #7BC86C \"\"\n"
        "image \"Loading_BG.png\" 240x120 #3366CC \"loading\"\n"
        "texture \"Particle_SoftDot.png\" 32x32 #FFFFFF\n");
    const PackResult result = writePlaceholderPack(manifest, folder.path(), {kLabelFont});
    // The streamed text is evaluated only when the assertion fails, so front() is not called on
    // the empty error list of a good run.
    ASSERT_TRUE(result.ok()) << result.errors.front();

    std::string error;
    const auto odd = readPng(folder / "Spa__Mask_green.png", error);
    ASSERT_TRUE(odd) << error;
    EXPECT_EQ(odd->width, 37);
    EXPECT_EQ(odd->height, 23);
    EXPECT_EQ(odd->colourAt(0, 0).alpha, 0) << "rounded corners are transparent";
    // (18, 11) is the exact centre of 37x23, and the empty label leaves the plain fill there.
    EXPECT_EQ(odd->colourAt(18, 11), (Colour{0x7B, 0xC8, 0x6C, 255}));
    // The middle of the top edge, far enough from the rounded corners to hit the border itself.
    EXPECT_EQ(odd->colourAt(18, 0), borderColourOf({0x7B, 0xC8, 0x6C, 255})) << "darker border";

    const auto labelled = readPng(folder / "Loading_BG.png", error);
    ASSERT_TRUE(labelled) << error;
    EXPECT_EQ(labelled->width, 240);
    EXPECT_EQ(labelled->height, 120);
    if (fs::exists(kLabelFont)) {
        // Counts pixels that differ from the fill in the central 160x60 area, 9600 in all. The
        // border lies outside it, so what differs is the label.
        int textPixels = 0;
        for (int y = 30; y < 90; ++y) {
            for (int x = 40; x < 200; ++x) textPixels += labelled->colourAt(x, y) != Colour{0x33, 0x66, 0xCC, 255};
        }
        EXPECT_GT(textPixels, 200) << "the label is drawn in the middle";
    }

    const auto dot = readPng(folder / "Particle_SoftDot.png", error);
    ASSERT_TRUE(dot) << error;
    // The centre is nearly opaque, (16, 2) lies 14 pixels above it near the rim, and the corner is
    // about 22 pixels away, outside a circle of radius 16.
    EXPECT_GT(dot->colourAt(16, 16).alpha, 200);
    EXPECT_LT(dot->colourAt(16, 2).alpha, 40) << "soft towards the rim";
    EXPECT_EQ(dot->colourAt(0, 0).alpha, 0);
}

TEST(PlaceholderPack, MissingLabelFontStillWritesEveryImage) {
    ScratchFolder folder;
    const AssetManifest manifest = manifestFrom("image \"a.png\" 40x30 #FF0000 \"red\"\n");
    // A label font that cannot be loaded costs only the labels: the run stays ok with a single
    // warning, and the centre pixel below shows bare fill where the text would have been.
    const PackResult result = writePlaceholderPack(manifest, folder.path(), {"/nonexistent/font.ttf"});
    EXPECT_TRUE(result.ok());
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].find("without labels"), std::string::npos);
    std::string error;
    const auto image = readPng(folder / "a.png", error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->colourAt(20, 15), (Colour{255, 0, 0, 255}));
}

TEST(PlaceholderPack, SoundNamesWithBlanksAreKeptAndEncodedAsNamed) {
    ScratchFolder folder;
    // Blanks and a semicolon would split a name if a shell saw it unquoted, so finding the files
    // under exactly these names shows that they reach the disk unchanged. The second row also
    // leaves out the style, which has to parse.
    const AssetManifest manifest = manifestFrom(
        "sound \"butter apply .mp3\" sweep\n"
        "sound \"popup in.mp3\"\n"
        "sound \"click; rm -rf x.wav\" blip\n"
        "sound \"MUSIC.mp3\" music\n");
    const PackResult result = writePlaceholderPack(manifest, folder.path(), {kLabelFont});
    ASSERT_TRUE(result.ok()) << result.errors.front();
    EXPECT_EQ(result.written, 4);

    const std::string wav = fileBytes(folder / "click; rm -rf x.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // Takes off the 44 header bytes and counts two bytes per sample in one channel, so the lower
    // limit of 0.1 s means at least kSoundSampleRate / 5 bytes of sample data.
    const double seconds = static_cast<double>(wav.size() - 44) / 2 / kSoundSampleRate;
    EXPECT_GE(seconds, 0.1);
    EXPECT_LE(seconds, 0.5);

    for (const char* name : {"butter apply .mp3", "popup in.mp3", "MUSIC.mp3"}) {
        const std::string mp3 = fileBytes(folder / name);
        ASSERT_GT(mp3.size(), 4u) << name;
        // Without lame the file only has to hold more than four bytes; its format is not checked.
        if (!lameInstalled()) continue;
        // An MPEG audio frame starts with eleven set bits: 0xFF, then a byte whose top three bits
        // are set, such as 0xFB. The casts matter because a signed char holding 0xFF would compare
        // as -1.
        const bool frameSync = static_cast<unsigned char>(mp3[0]) == 0xFF &&
                               (static_cast<unsigned char>(mp3[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(mp3.starts_with("ID3") || frameSync) << name << " is not MP3 data";
    }
    // Temporary files of the encoding step must be gone once the pack is written.
    for (const auto& item : fs::directory_iterator(folder.path())) {
        EXPECT_FALSE(item.path().filename().string().starts_with(".encoding")) << "left behind: " << item.path();
    }
}

TEST(PlaceholderPack, EveryShippedSoundIsDistinctAndMusicIsLonger) {
    std::string error;
    const auto manifest = AssetManifest::load(TUMBLEFORD_MANIFEST_PATH, &error);
    ASSERT_TRUE(manifest) << error;
    // Keyed by the complete sample data, so two sounds collide only when they are equal sample for
    // sample.
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const SoundEntry& sound : manifest->sounds()) {
        const auto samples = synthesiseSound(sound).samples;
        const double seconds = static_cast<double>(samples.size()) / kSoundSampleRate;
        if (sound.style == SoundStyle::Music) {
            EXPECT_GE(seconds, 2.0) << sound.name;
        } else {
            EXPECT_GE(seconds, 0.1) << sound.name;
            EXPECT_LE(seconds, 0.51) << sound.name;
        }
        // emplace leaves an existing entry alone, so on a collision where->second names the
        // earlier sound.
        const auto [where, fresh] = seen.emplace(samples, sound.name);
        EXPECT_TRUE(fresh) << sound.name << " sounds exactly like " << where->second;
    }
}

struct StyleCase {
    const char* style;
    bool endless;
};

class ParticleStyleCase : public testing::TestWithParam<StyleCase> {};

// Covers both meanings of duration: exactly -1 for an endless system, or a positive time under
// five seconds for one that ends. A property that is absent makes at() throw, which fails the test
// too.
TEST_P(ParticleStyleCase, DurationLetsFiniteSystemsRemoveThemselves) {
    const AssetManifest manifest = manifestFrom(std::string("texture \"dot.png\" 8x8 #FFFFFF\nparticle \"p.plist\" ") +
                                                GetParam().style + " \"dot.png\" #FF000080\n");
    const auto properties = particleProperties(manifest.particles().at(0));
    const double duration = properties.at("duration");
    if (GetParam().endless) {
        EXPECT_EQ(duration, -1);
    } else {
        EXPECT_GT(duration, 0);
        EXPECT_LT(duration, 5);
    }
    EXPECT_GT(properties.at("maxParticles"), 0);
    EXPECT_GT(properties.at("particleLifespan"), 0);
    EXPECT_EQ(properties.at("startColorRed"), 1);
    EXPECT_GT(properties.at("startColorAlpha"), 0);
    // 0x80 is 128, and 128 / 255 is about 0.50196, just under this limit. A style may start
    // fainter than the row's alpha but not stronger.
    EXPECT_LE(properties.at("startColorAlpha"), 0.502) << "the row's alpha (0x80) scales the style's";
}

INSTANTIATE_TEST_SUITE_P(Styles, ParticleStyleCase,
                         testing::Values(StyleCase{"burst", false}, StyleCase{"shower", false},
                                         StyleCase{"spray", true}, StyleCase{"stream", true},
                                         StyleCase{"smoke", true}));

TEST(PlaceholderPack, ParticleDescriptionNamesItsTextureAndTakesOverrides) {
    ScratchFolder folder;
    const AssetManifest manifest = manifestFrom(
        "texture \"Particle_SoftDot.png\" 16x16 #FFFFFF\n"
        "particle \"shower_view1_particle.plist\" spray \"Particle_SoftDot.png\" #A0D8FF angle=270 maxParticles=12\n");
    EXPECT_EQ(particleProperties(manifest.particles()[0]).at("angle"), 270);
    ASSERT_TRUE(writePlaceholderPack(manifest, folder.path(), {kLabelFont}).ok());
    const std::string xml = fileBytes(folder / "shower_view1_particle.plist");
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    // The searched text includes the line break and indentation, which ties each value to its own
    // key. A change in the writer's layout therefore breaks these checks as well.
    EXPECT_NE(xml.find("<key>textureFileName</key>\n    <string>Particle_SoftDot.png</string>"), std::string::npos);
    EXPECT_NE(xml.find("<key>angle</key>\n    <real>270</real>"), std::string::npos);
    EXPECT_NE(xml.find("<key>maxParticles</key>\n    <integer>12</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<key>duration</key>\n    <real>-1</real>"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "Particle_SoftDot.png"));
}

TEST(PlaceholderPack, RemovesStaleFilesOnlyFromItsOwnPack) {
    const AssetManifest manifest = manifestFrom("font \"arial.ttf\" " + std::string(kLabelFont) + "\n");
    // This font is the manifest's source file here, not just the label font, so without it the
    // pack cannot be written.
    if (!fs::exists(kLabelFont)) GTEST_SKIP() << "needs fonts-liberation";

    ScratchFolder pack;
    ASSERT_TRUE(writePlaceholderPack(manifest, pack.path(), {kLabelFont}).ok());
    // No manifest row names this file, so the second run over the same folder has to remove it and
    // nothing else.
    pack.write("renamed_since.png", "old");
    const PackResult again = writePlaceholderPack(manifest, pack.path(), {kLabelFont});
    EXPECT_EQ(again.removed, 1);
    EXPECT_FALSE(fs::exists(pack / "renamed_since.png"));
    EXPECT_EQ(fs::file_size(pack / "arial.ttf"), fs::file_size(kLabelFont));

    // This folder was not written by an earlier run, so its unlisted file has to survive the first
    // one.
    ScratchFolder art;
    art.write("real_art.png", "keep me");
    EXPECT_EQ(writePlaceholderPack(manifest, art.path(), {kLabelFont}).removed, 0);
    EXPECT_TRUE(fs::exists(art / "real_art.png"));
}

TEST(PlaceholderPack, UnreadableFontSourceIsAnErrorNamingTheFont) {
    ScratchFolder folder;
    // A manifest font without a readable source is an error, whereas a missing label font is only
    // a warning.
    const AssetManifest manifest = manifestFrom("font \"arial.ttf\" /nonexistent/Sans.ttf\n");
    const PackResult result = writePlaceholderPack(manifest, folder.path(), {kLabelFont});
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.errors[0].find("\"arial.ttf\""), std::string::npos) << result.errors[0];
}

}  // namespace
}  // namespace assets
