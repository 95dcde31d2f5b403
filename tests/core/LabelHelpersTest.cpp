// Labels built in one call: the system and TrueType forms set the same placement.
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/LabelHelpers.h"

namespace {

// Sends createLabelSystem and createLabel through one table with the same text, place, size,
// colour and tag, and expects the labels to agree in everything checked except whether they use a
// system font. Each helper adds its label to the given parent itself, at Z order 1.
class LabelHelpersTest : public BlankSceneTest {};

TEST_F(LabelHelpersTest, BothFormsCentreAlignAndAddAtZOne) {
    struct Case {
        const char* name;
        // One pointer type fits both helpers, so their parameter lists have to stay the same for
        // this table to compile.
        engine::LabelPtr (*make)(engine::Node*, const std::string&, const std::string&, float, float, float,
                                 engine::Color3B, int);
        const char* font;
        bool systemFont;
    };
    const std::vector<Case> cases = {{"createLabelSystem", createLabelSystem, "Arial", true},
                                     {"createLabel", createLabel, "arial.ttf", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LabelPtr label = c.make(scene.get(), "$42", c.font, 583, 482, 24, engine::Color3B::black(), 10);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "$42");
        EXPECT_EQ(label->isSystemFont(), c.systemFont);
        EXPECT_FLOAT_EQ(label->getFontSize(), 24);
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(label->getPosition(), engine::Vec2(583, 482));
        EXPECT_EQ(label->getScaleX(), 1.0f);
        EXPECT_EQ(label->getScaleY(), 1.0f);
        EXPECT_EQ(label->getTag(), 10);
        EXPECT_EQ(label->getColor(), engine::Color3B::black());
        // The text stays aligned to the left and top inside the label; the centring on (583, 482)
        // comes from the anchor point alone.
        EXPECT_EQ(label->getHorizontalAlignment(), engine::Label::HorizontalAlignment::Left);
        EXPECT_EQ(label->getVerticalAlignment(), engine::Label::VerticalAlignment::Top);
        EXPECT_EQ(label->getParent(), scene.get());
        EXPECT_EQ(label->getLocalZOrder(), 1);
    }
}

}  // namespace
