/*
 * Measures labels and inspects the images they draw, using real fonts. The fixture puts a
 * recording sink in place of the log for each test and gives the old one back afterwards. Size
 * tests read the content size after changing text, font size or outline. The image test draws one
 * label repeatedly and compares the images to tell a kept one from a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontRasterizer.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingLogSink.h"
#include "engine/services/Services.h"
#include "engine/widgets/Label.h"

using engine::Label;
using engine::Size;

namespace {

// System font names fall back to a TrueType font the system ships.
constexpr const char* kSystemFont = "Arial";

class LabelTest : public widgettest::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        previousSink = engine::logSink();
        engine::setLogSink(log);
        // Without this the count of one missing-font message could depend on what an earlier test
        // had logged.
        engine::resetLogOnce();
    }
    void TearDown() override {
        engine::setLogSink(previousSink);
        WidgetFixture::TearDown();
    }

    // Visits the label on its own, outside a scene, and returns the commands by value because the
    // list ends with this call.
    std::vector<engine::DrawCommand> drawn(const Label& label) {
        engine::DrawList list;
        label.visit(list, engine::AffineTransform::identity());
        return list.commands();
    }

    std::shared_ptr<engine::RecordingLogSink> log = std::make_shared<engine::RecordingLogSink>();
    std::shared_ptr<engine::LogSink> previousSink;
};

TEST_F(LabelTest, SizeFollowsTheText) {
    auto label = Label::createWithSystemFont("1%", kSystemFont, 24);
    Size shortText = label->getContentSize();
    ASSERT_GT(shortText.width, 0) << "no system font found";
    ASSERT_GT(shortText.height, 0);

    label->setString("100%");
    Size longText = label->getContentSize();
    EXPECT_GT(longText.width, shortText.width);
    EXPECT_EQ(longText.height, shortText.height) << "the height comes from the font, not the glyphs";

    // Going back to the first text must give exactly the first size, with nothing left of the
    // longer one.
    label->setString("1%");
    EXPECT_EQ(label->getContentSize(), shortText);

    auto bigger = Label::createWithSystemFont("1%", kSystemFont, 48);
    EXPECT_GT(bigger->getContentSize().height, shortText.height);

    label->enableOutline(engine::Color3B::white(), 1);
    EXPECT_GT(label->getContentSize().width, shortText.width) << "the outline is part of the box";
}

TEST_F(LabelTest, TrueTypeFileIsFoundAmongTheAssets) {
    auto& files = engine::files();
    // The asset roots outlive this test, so a copy is kept and put back.
    auto previousRoots = files.assetRoots();
    files.addAssetRoot("/usr/share/fonts/truetype/liberation");
    auto label = Label::createWithTTF("0%", "LiberationSans-Regular.ttf", 50);
    // The roots are restored before the size is read, so from here on the label must manage
    // without the added folder.
    files.setAssetRoots(previousRoots);
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_FALSE(label->isSystemFont());
    EXPECT_EQ(label->getFontSize(), 50);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelLoggedOnce) {
    auto first = Label::createWithTTF("0%", "no_such_font.ttf", 50);
    auto second = Label::createWithTTF("50%", "no_such_font.ttf", 50);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize(), Size(0, 0));
    // A new text on the same missing font must neither give a size nor log a second time.
    second->setString("100%");
    EXPECT_EQ(second->getContentSize(), Size(0, 0));
    EXPECT_TRUE(drawn(*first).empty());
    EXPECT_EQ(log->count("no_such_font.ttf"), 1u);
}

TEST_F(LabelTest, RenderedImageIsKeptUntilTheTextOrItsLookChanges) {
    auto label = Label::createWithSystemFont("0%", kSystemFont, 24);
    auto first = drawn(*label);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].size, label->getContentSize());
    EXPECT_EQ(drawn(*label)[0].image, first[0].image) << "drawing again must not render again";

    label->setString("0%");
    EXPECT_EQ(drawn(*label)[0].image, first[0].image) << "the same text needs no new image";

    label->setColor({255, 0, 255});
    auto magenta = drawn(*label);
    EXPECT_NE(magenta[0].image, first[0].image);
    // The fill colour is in the image: a tint would colour the outline too.
    EXPECT_EQ(magenta[0].tint, engine::Color3B::white());

    label->setString("1%");
    EXPECT_NE(drawn(*label)[0].image, magenta[0].image);
}

}  // namespace
