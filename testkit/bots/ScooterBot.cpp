/*
 * Plays the scooter level through the ScooterRepair layer and its popups, asking them for sprites
 * and state instead of searching by picture. run takes the tools in a fixed order: the rub tools,
 * the pump popup, the bulb popup, then the seat colour and sticker strips, and at the end the next
 * button. Each of these parts begins in waitForTool, so none starts while a popup is open or the
 * background is busy. Aim points are converted to world units just before use, because thumbnails,
 * panels and popups move or grow.
 */
#include "testkit/bots/ScooterBot.h"

#include <string>

#include "activities/care/ScooterRepair.h"
#include "activities/care/ScooterRepair_BulbPopup.h"
#include "activities/care/ScooterRepair_BulbPopupLayout.h"
#include "activities/care/ScooterRepair_WheelAirPopup.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

using engine::Sprite;
using engine::Vec2;
using namespace scooter_layout;

// A target takes 113 hit moves; a few more are allowed for.
constexpr int kRubMoves = 130;
// About twice each wait a player cannot avoid, plus half a second.
constexpr double kSceneTimeout = 5.0;
constexpr double kNextToolTimeout = 5.0;     // 2.1 s after a tool's last target
constexpr double kPopupOpenTimeout = 1.5;    // 0.5 s growth
constexpr double kCycleTimeout = 6.5;        // 3 s lock per pump cycle
// Covers two waits: for the wheel-air popup to be removed, and for the thumbnail of a tool that
// opens a popup.
constexpr double kHandBackTimeout = 10.0;    // 4.6 s to the popup's removal, then 1.1 s
constexpr double kBulbStepTimeout = 3.5;     // 1.5 s lock per step
constexpr double kStripTimeout = 5.5;        // 2.5 s to the strip at rest
constexpr double kDoneTimeout = 1.5;         // 0.5 s growth
constexpr double kLevelEndTimeout = 3.5;     // 1 s after Done
// The wheel-air popup's pump: a point on its box right of the tap hand, and where the
// finger must be for the copy (200 left of it) to cover the valve.
constexpr Vec2 kOnThePump{480, 220};
// With the copy 200 to the left, a finger at x 480 brings it to x 280. The way from kOnThePump is
// 216 straight up.
constexpr Vec2 kSeatingFinger{480, 436};

// Holds the state of one run. scooter_ is null until run has found the layer, so the private steps
// may be called only after that.
class ScooterPlay {
public:
    explicit ScooterPlay(BotContext& bot) : bot_(bot) {}

    void run() {
        bot_.step("wait for the scooter");
        bot_.waitForSettledScene("ScooterRepair", kSceneTimeout);
        scooter_ = bot_.game().find<ScooterRepair>();
        if (!scooter_) bot_.fail("no ScooterRepair layer");
        bot_.waitSeconds(1.0 / 60);
        // Relies on the rub tools having consecutive numbers in the order the level offers them.
        for (int tool = Towel; tool <= RustSpray; ++tool) rub(tool);
        pumpTheTyre();
        mendTheLight();
        choose(SeatColour, kSeatColourStrip);
        choose(Sticker, kStickerStrip);
        bot_.step("wait for the level end");
        bot_.waitUntil([&] { return scooter_->isLevelFinished(); }, kLevelEndTimeout);
        leaveThroughNextButton(bot_);
    }

private:
    void waitForTool(int tool, double timeout) {
        bot_.step("wait for tool " + std::to_string(tool));
        bot_.waitUntil(
            [&] {
                // The popup is tested first: while one is open, a thumbnail that looks ready must
                // not be pressed.
                return !scooter_->popup() && !scooter_->background()->isBusy() &&
                       isOffered(*scooter_->thumbnail(tool));
            },
            timeout);
    }

    // One grip of the tool serves all its targets: press the thumbnail, rub each target until its
    // opacity is 0, then release.
    void rub(int tool) {
        waitForTool(tool, kNextToolTimeout);
        bot_.step("pick tool " + std::to_string(tool));
        bot_.press(worldCentreOf(*scooter_->thumbnail(tool)));
        Sprite* copy = scooter_->heldTool();
        if (!copy) bot_.fail("tool " + std::to_string(tool) + " was not picked");
        // Where the tool works from the finger: its centre, or a spray's nozzle.
        const Vec2 workFromFinger = nozzleOffset(tool, *copy);
        // Skipped targets are counted as well, so the number in the step name is the target's
        // place in the list.
        int mark = 0;
        for (Sprite* target : scooter_->targets(tool)) {
            ++mark;
            if (target->getOpacity() == 0) continue;
            bot_.step("tool " + std::to_string(tool) + ": target " + std::to_string(mark));
            // Target position and offset are both in layer units, so they are subtracted before
            // the conversion. A target at {300, 200} and a nozzle at {-40, 30} from the finger
            // send the finger to {340, 170}.
            const Vec2 at = scooter_->convertToWorldSpace(target->getPosition() - workFromFinger);
            rubUntil(bot_, at, [target] { return target->getOpacity() == 0; }, kRubMoves);
        }
        bot_.release();
    }

    // The sprays work at a nozzle measured from the left and top edges of the copy's box, the
    // other tools at the copy's own position. Say the box has its left at 100 and its top at 400,
    // the row holds 10 and -20, and the copy stands at {150, 350}: the nozzle is at {110, 380},
    // which gives {-40, 30}.
    static Vec2 nozzleOffset(int tool, const Sprite& copy) {
        if (tool != PaintSpray && tool != RustSpray) return {0, 0};
        // The tool number is the index, so the rows of kRubs must stay in the order of the tool
        // numbers.
        const RubRow& row = kRubs[static_cast<std::size_t>(tool)];
        const engine::Rect box = copy.getBoundingBox();
        return Vec2{box.getMinX() + row.nozzleFromMinX, box.getMaxY() + row.nozzleFromMaxY} - copy.getPosition();
    }

    // A popup of another type casts to null, so the wait goes on instead of handing back the wrong
    // type. Callers use the result unchecked and count on the wait to end normally only with a
    // popup at full scale.
    template <typename Popup>
    Popup* openPopup(int tool) {
        waitForTool(tool, kHandBackTimeout);
        bot_.step("open the popup of tool " + std::to_string(tool));
        bot_.tap(worldCentreOf(*scooter_->thumbnail(tool)));
        Popup* popup = nullptr;
        bot_.waitUntil(
            [&] {
                popup = dynamic_cast<Popup*>(scooter_->popup());
                return popup && popup->getScaleX() >= 1;
            },
            kPopupOpenTimeout);
        return popup;
    }

    void pumpTheTyre() {
        auto* popup = openPopup<ScooterRepair_WheelAirPopup>(AirPump);
        for (int cycle = 1; cycle <= 3; ++cycle) {
            bot_.step("wheel-air popup: cycle " + std::to_string(cycle));
            // Asked for again in each cycle instead of being kept from the first one.
            Sprite* pump = popup->pump();
            bot_.waitUntil(
                [&] {
                    // The pump can be pressed only when the popup's lock has ended and the pump is
                    // back: visible, fully opaque and with tag 0.
                    return !popup->backdrop()->isBusy() && pump->isVisible() && pump->getOpacity() == 255 &&
                           pump->getTag() == 0;
                },
                kCycleTimeout);
            bot_.press(popup->convertToWorldSpace(kOnThePump));
            bot_.moveTo(popup->convertToWorldSpace(kSeatingFinger));
            bot_.release();
            // The popup's count must have moved on by the time of the release: it reads 2 after
            // the first seating and 4 after the third.
            if (popup->cycle() != cycle + 1) bot_.fail("the pump was not seated");
        }
        bot_.step("wheel-air popup: hand-back");
        // popup must not be used after this wait, since the layer no longer holds it.
        bot_.waitUntil([&] { return !scooter_->popup(); }, kHandBackTimeout);
    }

    void mendTheLight() {
        auto* popup = openPopup<ScooterRepair_BulbPopup>(Bulb);
        // next is the part the following tap aims at and has to be fully faded in first. With null
        // only the backdrop's lock is waited for.
        const auto waitIdle = [&](Sprite* next) {
            bot_.waitUntil([&] { return !popup->backdrop()->isBusy() && (!next || next->getOpacity() == 255); },
                           kBulbStepTimeout);
        };
        bot_.step("bulb popup: the broken bulb");
        bot_.tap(worldCentreOf(*popup->brokenBulb()));
        waitIdle(popup->blueWire());
        bot_.step("bulb popup: the blue wire");
        bot_.tap(worldCentreOf(*popup->blueWire()));
        waitIdle(popup->redWire());
        bot_.step("bulb popup: the red wire");
        bot_.tap(worldCentreOf(*popup->redWire()));
        bot_.step("bulb popup: the colour strip");
        // Takes the place of waitIdle after the red wire. The panel must have arrived and the
        // strip must rest at offset 0, or the first colour button would slide away from the point
        // being tapped.
        bot_.waitUntil(
            [&] {
                return popup->colourPanel()->getPosition() == bulb_layout::kColourPanelUp &&
                       !popup->backdrop()->isBusy() && !popup->colourStrip()->isAutoScrolling() &&
                       popup->colourStrip()->getScrollOffset() == 0;
            },
            kStripTimeout);
        if (popup->colourButtons().empty()) bot_.fail("no colour buttons");
        bot_.tap(worldCentreOf(*popup->colourButtons().front()));
        bot_.step("bulb popup: Done");
        bot_.waitUntil([&] { return popup->doneButton()->getScaleX() >= 1; }, kDoneTimeout);
        bot_.tap(worldCentreOf(*popup->doneButton()));
        // Closing is given the same 1.5 s as opening.
        bot_.waitUntil([&] { return !scooter_->popup(); }, kPopupOpenTimeout);
    }

    // Seat colour and sticker work alike: open the strip, take its first button, confirm with
    // Done. tool selects the thumbnail and strip the list of buttons; the two are separate
    // numberings.
    void choose(int tool, int strip) {
        waitForTool(tool, kNextToolTimeout);
        bot_.step("open the strip of tool " + std::to_string(tool));
        bot_.tap(worldCentreOf(*scooter_->thumbnail(tool)));
        engine::ScrollView* view = scooter_->strips().itemStrip(strip);
        bot_.waitUntil(
            [&] {
                // Both movements must be over, the panel's rise and the strip's own scrolling,
                // because the button's centre is read once and tapped at that point.
                return !scooter_->background()->isBusy() && scooter_->choicePanel()->getPosition() == kChoicePanelUp &&
                       !view->isAutoScrolling() && view->getScrollOffset() == 0;
            },
            kStripTimeout);
        const std::vector<engine::Button*>& buttons = scooter_->strips().itemButtons(strip);
        // An empty strip is not treated as a failure here; the bot goes straight on to Done.
        if (!buttons.empty()) bot_.tap(worldCentreOf(*buttons.front()));
        bot_.step("Done of tool " + std::to_string(tool));
        bot_.tap(worldCentreOf(*scooter_->doneButton()));
    }

    BotContext& bot_;
    ScooterRepair* scooter_ = nullptr;
};

}  // namespace

// The player object lasts for this one call, so nothing is carried over from one run to the next.
void playScooter(BotContext& bot) { ScooterPlay(bot).run(); }

}  // namespace testkit
