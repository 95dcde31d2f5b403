#include "testkit/bots/ToyPlayBot.h"

#include <array>
#include <string>

#include "activities/beauty/PlayingToyLayout.h"
#include "engine/nodes/Sprite.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

using engine::Node;
using engine::Sprite;
using namespace toy_layout;

// Twice the waits a perfect player meets before each tap, a little more for the first.
constexpr double kStartTimeout = 3.0;
constexpr std::array<double, ToyCount> kToyTimeouts = {kStartTimeout, 18.6, 21.2, 21.2, 13.2};
constexpr double kBalloonButtonTimeout = 86.0;  // 43 s of ride
constexpr double kRideHomeTimeout = 15.0;       // 7.5 s from the balloon's tap
// Nothing locks the start, but a child looks at the panel first; the scene's picture in a
// run with --shots (taken 1.5 s in) then shows the toys and the tap hand, not the panel gone.
constexpr double kLookAtThePanelSeconds = 2.0;

constexpr const char* kToyNames[ToyCount] = {"jumping pad", "tilting toy", "ring", "ball", "space ride"};

class ToyRound {
public:
    explicit ToyRound(BotContext& bot) : bot_(bot) {}

    void play() {
        bot_.step("wait for the toy room");
        bot_.waitForSettledScene("PlayingToy", kStartTimeout);
        background_ = &spriteShowing(bot_, kBackground.image);
        sky_ = background_->getParent();
        for (int toy = 0; toy < ToyCount; ++toy)
            thumbnails_[static_cast<std::size_t>(toy)] = &spriteShowing(bot_, kThumbnails[static_cast<std::size_t>(toy)].image);
        panel_ = thumbnails_[0]->getParent();
        if (!sky_ || !panel_) bot_.fail("found the sky or the panel outside the scene");
        bot_.waitSeconds(kLookAtThePanelSeconds);

        for (int toy = 0; toy < ToyCount; ++toy) tapToy(toy);
        rideHome();
        leaveThroughNextButton(bot_);
    }

private:
    // The panel has slid back and stopped, the lock is off and the toy is lit.
    bool ready(const Sprite& thumbnail) const {
        return !background_->isBusy() && !panel_->isBusy() && thumbnail.isVisible() && thumbnail.getOpacity() == 255;
    }

    void tapToy(int toy) {
        const std::size_t slot = static_cast<std::size_t>(toy);
        bot_.step(std::string("play the ") + kToyNames[slot]);
        Sprite& thumbnail = *thumbnails_[slot];
        bot_.waitUntil([&] { return ready(thumbnail); }, kToyTimeouts[slot]);
        expectReachable(bot_, thumbnail, "the toy's thumbnail");
        bot_.tap(worldCentreOf(thumbnail));
        // A toy that plays locks input and sends the panel away.
        if (!background_->isBusy() || !panel_->isBusy()) bot_.fail("the toy did not start");
    }

    void rideHome() {
        bot_.step("wait for the balloon button");
        Sprite& button = spriteShowing(bot_, kBalloonButton.image);
        bot_.waitUntil([&] { return button.isVisible(); }, kBalloonButtonTimeout);
        expectReachable(bot_, button, "the balloon button");
        bot_.step("tap the balloon button");
        bot_.tap(worldCentreOf(button));
        if (button.isVisible() || !sky_->isBusy()) bot_.fail("the balloon did not take the character home");
        bot_.step("ride home");
        // The sky's descent ends with the hand-over that ends the level.
        bot_.waitUntil([&] { return !sky_->isBusy(); }, kRideHomeTimeout);
    }

    BotContext& bot_;
    Sprite* background_ = nullptr;
    Node* sky_ = nullptr;
    Node* panel_ = nullptr;
    std::array<Sprite*, ToyCount> thumbnails_{};
};

}  // namespace

void playToys(BotContext& bot) { ToyRound(bot).play(); }

}  // namespace testkit
