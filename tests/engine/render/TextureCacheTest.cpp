/*
 * Looks textures up by name and checks where each one comes from: a texture added by hand, a
 * decoded file, or a size registered without any picture. The cache is one shared instance, so the
 * fixture empties it and turns pixel loading back on around every test. Tests write small PNG
 * files into the fixture's asset folder, register sizes or switch loading off, and then judge the
 * returned texture and the number of log entries. Repeated lookups matter as much as first ones,
 * since hits must be shared and failures reported once.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include "engine/render/PngCodec.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

class TextureCacheTest : public testing::RenderFixture {
protected:
    // The base fixture is set up first and torn down last, so the cache is always emptied inside
    // its lifetime.
    void SetUp() override {
        RenderFixture::SetUp();
        cache_.clear();
        cache_.setLoadPixels(true);
    }
    void TearDown() override {
        cache_.clear();
        cache_.setLoadPixels(true);
        RenderFixture::TearDown();
    }

    void writeAsset(const std::string& name, int width, int height) {
        // A failed assertion here ends only this helper; the test itself runs on and fails again
        // at its own checks.
        ASSERT_TRUE(PngCodec::writeFile(testing::coordinateImage(width, height), assetPath(name),
                                        PngCodec::Channels::Rgba));
    }

    TextureCache& cache_ = TextureCache::instance();
};

// The second name shows that the log is held back per name, not after the first miss of any kind.
TEST_F(TextureCacheTest, MissReturnsNullAndLogsOncePerName) {
    EXPECT_EQ(cache_.get("Missing.png"), nullptr);
    EXPECT_EQ(cache_.get("Missing.png"), nullptr);
    EXPECT_EQ(cache_.get("Other.png"), nullptr);
    EXPECT_EQ(log_->count("Missing.png"), 1u);
    EXPECT_EQ(log_->count("Other.png"), 1u);
}

TEST_F(TextureCacheTest, FileIsDecodedOnceAndShared) {
    writeAsset("Ball.png", 6, 4);
    TexturePtr first = cache_.get("Ball.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), Size(6, 4));
    ASSERT_NE(first->pixels(), nullptr);
    EXPECT_EQ(first->pixels()->width, 6);
    // Compares pointers, so a second texture with equal contents would fail.
    EXPECT_EQ(cache_.get("Ball.png"), first);
    EXPECT_TRUE(log_->entries().empty());
}

TEST_F(TextureCacheTest, WhichSourceGivesTheTexture) {
    struct Case {
        const char* name;
        bool loadPixels;
        bool registered;  // as 10 x 20
        bool fileExists;  // as 6 x 4
        Size expectedSize;
        bool expectPixels;
    };
    const Case cases[] = {
        {"file wins when pixels load", true, true, true, Size(6, 4), true},
        {"registered size stands in for a missing file", true, true, false, Size(10, 20), false},
        {"size-only: registered size wins over the file", false, true, true, Size(10, 20), false},
        {"size-only: file header gives the size", false, false, true, Size(6, 4), false},
        {"size-only: registered size without a file", false, true, false, Size(10, 20), false},
    };
    // All cases use the same name, so each must first drop the cached texture, the registered size
    // and the file left by the one before. Removing a file that is not there does no harm.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        cache_.clear();
        cache_.setLoadPixels(test.loadPixels);
        std::filesystem::remove(assetPath("Thing.png"));
        if (test.fileExists) writeAsset("Thing.png", 6, 4);
        if (test.registered) cache_.registerSize("Thing.png", Size(10, 20));
        TexturePtr texture = cache_.get("Thing.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->size(), test.expectedSize);
        EXPECT_EQ(texture->pixels() != nullptr, test.expectPixels);
        EXPECT_EQ(texture->name(), "Thing.png");
    }
    EXPECT_TRUE(log_->entries().empty());
}

TEST_F(TextureCacheTest, RegisteringANewSizeReplacesAnOldSizeOnlyTexture) {
    cache_.setLoadPixels(false);
    cache_.registerSize("Panel.png", Size(10, 10));
    // This lookup is needed: it makes the 10 by 10 texture that the next registration has to
    // displace.
    ASSERT_NE(cache_.get("Panel.png"), nullptr);
    cache_.registerSize("Panel.png", Size(30, 40));
    EXPECT_EQ(cache_.get("Panel.png")->size(), Size(30, 40));
}

TEST_F(TextureCacheTest, CorruptFileLogsOnceAndFallsBackToTheRegisteredSize) {
    // Starts like a PNG but has no picture behind it, so the file is found and then fails to
    // decode.
    testing::TemporaryFolder::write(assetPath("Broken.png"), "\x89PNG\r\n\x1a\n not really");
    EXPECT_EQ(cache_.get("Broken.png"), nullptr);
    EXPECT_EQ(cache_.get("Broken.png"), nullptr);
    EXPECT_EQ(log_->count("Broken.png"), 1u);

    cache_.registerSize("Broken.png", Size(8, 9));
    // An earlier failure must not block the name for good: once a size is known the lookup
    // succeeds, without a second log entry.
    TexturePtr standIn = cache_.get("Broken.png");
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->size(), Size(8, 9));
    EXPECT_EQ(log_->count("Broken.png"), 1u);
}

TEST_F(TextureCacheTest, AddedTexturesAreFoundByNameAndClearForgetsEverything) {
    auto made = std::make_shared<Texture>("render-target-1", Size(3, 3),
                                          std::make_shared<const Image>(testing::coordinateImage(3, 3)));
    cache_.add(made);
    cache_.registerSize("Known.png", Size(1, 1));
    EXPECT_EQ(cache_.get("render-target-1"), made);
    cache_.clear();
    EXPECT_EQ(cache_.get("render-target-1"), nullptr);
    // Registered sizes are forgotten too, not just finished textures.
    EXPECT_EQ(cache_.get("Known.png"), nullptr);
}

}  // namespace
}  // namespace engine
