// The icon ad's rectangle as the SDK receives it: screen pixels, truncated toward
// zero, never undefined for out-of-range values.
#include <limits>
#include <memory>

#include "RecordingHostFixture.h"
#include "bridge/BridgeClass.h"
#include "bridge/Vexilo.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"

namespace {

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

}  // namespace

class IconAdTest : public RecordingHostTest {
protected:
    // The Director is shared by the whole process, so a view left behind would scale the
    // rectangles of later tests.
    void TearDown() override {
        engine::Director::instance().setView(nullptr);
        RecordingHostTest::TearDown();
    }

    std::vector<bridge::HostArgument> lastIconArguments() {
        std::vector<bridge::HostCall> calls = host->calls();
        EXPECT_FALSE(calls.empty());
        // ASSERT cannot be used in a function that returns a value, so the empty case is recorded
        // above and left here, before back() would be undefined.
        if (calls.empty()) return {};
        EXPECT_EQ(calls.back().method, "showIconAd");
        EXPECT_EQ(calls.back().signature, "(IIII)V");
        return calls.back().arguments;
    }
};

TEST_F(IconAdTest, RectangleIsClampedAndTruncatedTowardZero) {
    struct Case {
        float x, y, width, height;
        std::vector<bridge::HostArgument> expected;
    };
    // Far beyond the range of int, where a plain float-to-int cast is undefined; the rectangle
    // must be clamped first.
    const float huge = 1e12f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // x and y are the centre, and the SDK gets the corner. With no view set, units equal pixels:
    // 110 - 20 / 2 = 100, and 60 - 10.5 / 2 = 54.75, cut to 54. A NaN x becomes 0 and leaves the
    // other three values alone.
    const Case cases[] = {
        {110.0f, 60.0f, 20.0f, 10.5f, {100, 54, 20, 10}},
        {-10.75f, -3.5f, 1.5f, 0.0f, {-11, -3, 1, 0}},  // -11.5 and -3.5: toward zero, not down
        {0.0f, 0.0f, huge, huge, {intMin, intMin, intMax, intMax}},
        {huge, -huge, 0.0f, 0.0f, {intMax, intMin, 0, 0}},
        {nan, 5.0f, 2.0f, 2.0f, {0, 4, 2, 2}},
    };
    for (const Case& c : cases) {
        BridgeClass::Show_Icon_Ad(c.x, c.y, c.width, c.height);
        EXPECT_EQ(lastIconArguments(), c.expected) << c.x << "," << c.y << "," << c.width << "," << c.height;
    }
}

TEST_F(IconAdTest, DesignUnitsAreScaledToTheViewsPixels) {
    auto view = std::make_unique<engine::View>("test", engine::Size(1080, 2340));
    view->setDesignResolutionSize(768, 1664, engine::ResolutionPolicy::FixedHeight);
    engine::Director::instance().setView(std::move(view));
    // 2340 / 1664 = 1.40625 pixels per unit on both axes.
    Vexilo::showIconAd(100, 200, 64, 32);
    // The corner is found before truncation: (100 - 32) * 1.40625 = 95.625 gives 95, and (200 -
    // 16) * 1.40625 = 258.75 gives 258. The size becomes 64 * 1.40625 = 90 by 32 * 1.40625 = 45.
    EXPECT_EQ(lastIconArguments(), (std::vector<bridge::HostArgument>{95, 258, 90, 45}));
}

TEST_F(IconAdTest, HideSendsAnEmptyRectangleAtTheOriginWhateverTheScale) {
    auto view = std::make_unique<engine::View>("test", engine::Size(1536, 2048));
    // The scale here is about 1.575, so any non-zero coordinate or size slipping into the hide
    // call would show up in the result.
    view->setDesignResolutionSize(975, 1300, engine::ResolutionPolicy::FixedHeight);
    engine::Director::instance().setView(std::move(view));
    BridgeClass::Hide_Icon_Ad();
    EXPECT_EQ(lastIconArguments(), (std::vector<bridge::HostArgument>{0, 0, 0, 0}));
}
