/*
 * Checks text measuring and rendering with a real TrueType font, so the expectations are mostly
 * relations between results, such as wider, taller or equal, and seldom exact sizes. Lookup,
 * measuring and rendering all start from a font name, which may be a file among the assets or a
 * system font. The fixture supplies an assets folder and a log; a font or size that cannot be used
 * shows as an empty result and a log line.
 */
#include "engine/render/FontRasterizer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

class FontRasterizerTest : public testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Skipping in SetUp keeps the test body from running, so a machine without such a font
        // reports skipped tests and no failures.
        if (FontRasterizer::fontPathFor("Arial").empty()) GTEST_SKIP() << "no system TrueType font installed";
    }

    static TextStyle style(const std::string& font, float size, float outline = 0) {
        TextStyle result;
        result.fontName = font;
        result.pixelSize = size;
        // Magenta fill and white outline differ in green alone, so one channel tells them apart in
        // the pixels.
        result.fill = {255, 0, 255};
        result.outlineColour = {255, 255, 255};
        result.outlineWidth = outline;
        return result;
    }

    FontRasterizer fonts_;
};

TEST_F(FontRasterizerTest, WiderTextMeasuresWiderAtAStableHeight) {
    TextStyle arial = style("Arial", 50);
    TextMetrics narrow = fonts_.measure("i", arial);
    TextMetrics wider = fonts_.measure("iii", arial);
    TextMetrics widest = fonts_.measure("WWW", arial);
    EXPECT_GT(narrow.width, 0);
    EXPECT_GT(wider.width, narrow.width);
    EXPECT_GT(widest.width, wider.width);
    // Height follows the font, not the letters: "ag" has a descender, "oo" has none.
    EXPECT_EQ(fonts_.measure("oo", arial).height, fonts_.measure("ag", arial).height);
    // The descender is measured from the baseline and negative below it, hence the minus: 45 and
    // -12 would make 57.
    EXPECT_EQ(narrow.height, narrow.ascender - narrow.descender);
    EXPECT_GE(narrow.height, 50);
    EXPECT_GT(fonts_.measure("i", style("Arial", 100)).height, narrow.height);
}

TEST_F(FontRasterizerTest, RenderedImageHasTheMeasuredSizeAndTheFillColour) {
    TextStyle arial = style("Arial", 40);
    Image image = fonts_.render("0%", arial);
    TextMetrics metrics = fonts_.measure("0%", arial);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.width, metrics.width);
    EXPECT_EQ(image.height, metrics.height);
    bool solidFill = false;
    for (std::size_t index = 0; index < image.pixels.size(); index += 4) {
        const std::uint8_t* pixel = &image.pixels[index];
        ASSERT_LE(pixel[0], pixel[3]) << "not premultiplied";
        // One fully covered pixel in the exact fill colour is enough; pixels at the glyph edges
        // are partly clear and would not match.
        if (pixel[3] == 255 && pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255) solidFill = true;
    }
    EXPECT_TRUE(solidFill);
}

TEST_F(FontRasterizerTest, OutlineWidensTheImageAndShowsAroundTheFill) {
    Image plain = fonts_.render("0%", style("Arial", 50));
    Image outlined = fonts_.render("0%", style("Arial", 50, 2));
    // An outline of 2 goes on both sides: 2 + 2 = 4 more pixels each way.
    EXPECT_EQ(outlined.width, plain.width + 4);
    EXPECT_EQ(outlined.height, plain.height + 4);
    bool outlineShows = false;
    for (std::size_t index = 0; index < outlined.pixels.size(); index += 4) {
        const std::uint8_t* pixel = &outlined.pixels[index];
        if (pixel[3] == 255 && pixel[1] == 255) outlineShows = true;  // white: only the outline has green
    }
    EXPECT_TRUE(outlineShows);
}

TEST_F(FontRasterizerTest, LinesStackAndOddTextStillRenders) {
    TextStyle arial = style("Arial", 30);
    TextMetrics one = fonts_.measure("Level", arial);
    TextMetrics two = fonts_.measure("Level\nLevel", arial);
    // A line break must add no width of its own.
    EXPECT_EQ(two.width, one.width);
    EXPECT_GT(two.height, one.height);
    // Accents, a broken UTF-8 sequence and an empty string must not fail.
    EXPECT_FALSE(fonts_.render("caf\xc3\xa9 \xff\xfe", arial).empty());
    EXPECT_TRUE(fonts_.render("", arial).empty());
    EXPECT_EQ(fonts_.measure("", arial).width, 0);
    EXPECT_TRUE(log_->entries().empty());
}

TEST_F(FontRasterizerTest, FontFilesComeFromTheAssetsAndSystemNamesFallBack) {
    // Taken before the copy, since the same call returns the asset afterwards.
    std::string systemFont = FontRasterizer::fontPathFor("Arial");
    std::filesystem::copy_file(systemFont, assetPath("arial.ttf"));
    EXPECT_EQ(FontRasterizer::fontPathFor("arial.ttf"), assetPath("arial.ttf"));
    // A system name is looked up in the assets first, lowercased.
    EXPECT_EQ(FontRasterizer::fontPathFor("Arial"), assetPath("arial.ttf"));
    EXPECT_EQ(FontRasterizer::fontPathFor("Marker Felt"), systemFont);
    EXPECT_GT(fonts_.measure("abc", style("arial.ttf", 20)).width, 0);
}

TEST_F(FontRasterizerTest, MissingOrBrokenFontGivesAnEmptyImageAndOneLogLine) {
    testing::TemporaryFolder::write(assetPath("broken.ttf"), "not a font at all");
    for (const char* name : {"nosuch.ttf", "broken.ttf"}) {
        SCOPED_TRACE(name);
        // Two renders and a measure fail for each name, but it may be logged once only.
        Image first = fonts_.render("hello", style(name, 20));
        Image second = fonts_.render("hello", style(name, 20));
        EXPECT_EQ(first.width, 0);
        EXPECT_EQ(first.height, 0);
        EXPECT_TRUE(second.empty());
        TextMetrics metrics = fonts_.measure("hello", style(name, 20));
        EXPECT_EQ(metrics.width, 0);
        EXPECT_EQ(metrics.height, 0);
        EXPECT_EQ(log_->count(name), 1u);
    }
    // Emptied so that the count of 2 covers just the two bad sizes, zero and negative.
    log_->clear();
    EXPECT_TRUE(fonts_.render("hello", style("Arial", 0)).empty());
    EXPECT_TRUE(fonts_.render("hello", style("Arial", -5)).empty());
    EXPECT_EQ(log_->entries().size(), 2u);
}

}  // namespace
}  // namespace engine
