#pragma once
// The shop on a tall phone (HeightAdjust 182, so its layer stands 72.8 up): the
// products, targets and gestures its tests share, at world points from the live nodes.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/home/ShoppingView.h"
#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "engine/widgets/Label.h"
#include "tests/activities/ActivitySceneTest.h"

class ShoppingTest : public ActivitySceneTest<ShoppingView, 4> {
protected:
    // Products by their place in the shelf list: one of each listed kind.
    static constexpr int kFirstOfList1 = 3;
    static constexpr int kSecondOfList1 = 4;
    static constexpr int kList2 = 21;
    static constexpr int kList3 = 27;
    static constexpr int kList4 = 30;
    static constexpr int kList5 = 46;
    static constexpr int kUnlistedFirst = 0;
    // Scene-layer points: the cart back's place and the scanner's target.
    static constexpr engine::Vec2 kCart{325, 308};
    static constexpr engine::Vec2 kScanPoint{111, 503};

    // Where the finger goes so that the copy (50 above it) stands at a layer point.
    engine::Vec2 fingerFor(engine::Vec2 copyAt) const { return world(copyAt - engine::Vec2{0, 50}); }

    bool locked() const { return scene->touchLock()->isBusy(); }
    void waitIdle(double limit = 6) { ASSERT_TRUE(harness->waitUntil([&] { return !locked(); }, limit)); }

    void press(engine::Vec2 at) { harness->touchDown(at); }
    // Picks a product and brings its copy onto the cart's centre.
    void buy(int index) {
        press(centreOf(scene->shelfItem(index)));
        moveTo(fingerFor(kCart));
        lift(fingerFor(kCart));
    }
    void turnToPageTwo() {
        harness->tap(centreOf(scene->nextButton()));
        waitIdle();
    }
    // The five listed products, paging once: the shop then covers itself for billing.
    void buyAll() {
        for (int index : {kFirstOfList1, kList2, kList3}) buy(index);
        turnToPageTwo();
        buy(kList4);
        buy(kList5);
    }
    void scanItem(int item) {
        press(centreOf(scene->billingItem(item)));
        moveTo(fingerFor(kScanPoint));
        lift(fingerFor(kScanPoint));
    }
    void buyAllAndReachBilling() {
        buyAll();
        waitIdle();
    }

    // Children of the scene layer of one kind.
    template <typename T>
    std::vector<T*> layerChildren() const {
        std::vector<T*> found;
        for (const engine::NodePtr& child : scene->getChildren())
            if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
        return found;
    }
    std::vector<engine::Label*> priceLabels() const {
        std::vector<engine::Label*> found;
        for (engine::Label* label : layerChildren<engine::Label>())
            if (label->getTag() == 10) found.push_back(label);
        return found;
    }
    engine::ParticleSystem* burstAt(engine::Vec2 at) const {
        for (engine::ParticleSystem* system : layerChildren<engine::ParticleSystem>())
            if (system->getPosition() == at && system->getLocalZOrder() == 1000) return system;
        return nullptr;
    }
    // Drag copies: sprites of the scene layer at z 100 besides the page buttons.
    std::vector<engine::Sprite*> copies() const {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* sprite : layerChildren<engine::Sprite>())
            if (sprite->getLocalZOrder() == 100 && sprite != scene->nextButton() && sprite != scene->previousButton())
                found.push_back(sprite);
        return found;
    }
    int boughtCount() const {
        int bought = 0;
        for (int n = 1; n <= 5; ++n) bought += scene->cartContents(n)->isVisible() ? 1 : 0;
        return bought;
    }
};
