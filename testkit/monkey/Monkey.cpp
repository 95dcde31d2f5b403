/*
 * Plays a seeded stream of random taps, drags, keys, pauses and waits against the whole game and
 * stops at the first event during which a check or the game throws. A MonkeyRun boots the game,
 * then for each event draws a kind by weight, performs it through the harness between two calls to
 * the checks, and keeps a line of text about it. Those lines feed both a digest of the run and the
 * short history printed with a failure. The draws made here share one generator, so adding,
 * removing or reordering a draw changes what an existing seed plays.
 */
#include "testkit/monkey/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "bridge/NativeCallbacks.h"
#include "core/AppDelegate.h"
#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "core/activity/ActivityPanel.h"
#include "engine/app/Director.h"
#include "game/GameWiring.h"
#include "testkit/SceneName.h"
#include "testkit/monkey/MonkeyChecks.h"
#include "testkit/monkey/MonkeyRandom.h"

namespace testkit {
namespace {

// The failing event is pushed before the history is trimmed, so a report shows that event and at
// most nine before it.
constexpr std::size_t kEventsKept = 10;
constexpr double kRestSeconds = 5;

enum class EventKind {
    TapAnywhere,
    TapNode,
    ShortDrag,
    LongDrag,
    OffScreenDrag,
    PanelDrag,
    LongPress,
    SecondFinger,
    BackKey,
    PauseResume,
    Wait,
    SettingsButton,
    LevelFromList,
};

// The order of the rows is part of what a seed means: drawKind walks them from the top, so moving
// a row gives the same number to another kind.
std::vector<std::pair<EventKind, int>> weightTable(const MonkeyWeights& w) {
    return {{EventKind::TapAnywhere, w.tapAnywhere}, {EventKind::TapNode, w.tapNode},
            {EventKind::ShortDrag, w.shortDrag},     {EventKind::LongDrag, w.longDrag},
            {EventKind::OffScreenDrag, w.offScreenDrag}, {EventKind::PanelDrag, w.panelDrag},
            {EventKind::LongPress, w.longPress},     {EventKind::SecondFinger, w.secondFinger},
            {EventKind::BackKey, w.backKey},         {EventKind::PauseResume, w.pauseResume},
            {EventKind::Wait, w.wait},               {EventKind::SettingsButton, w.settingsButton},
            {EventKind::LevelFromList, w.levelFromList}};
}

// Rounds to whole units for the text only; the touch itself uses the unrounded point. The text
// also goes into the digest, which therefore sees rounded coordinates.
std::string pointText(Vec2 point) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f,%.0f)", point.x, point.y);
    return text;
}

// The 64-bit FNV-1a step: xor a byte in, then multiply, wrapping modulo 2^64. Passing the previous
// digest back in chains the events, so their order counts as well as their text.
std::uint64_t mixDigest(std::uint64_t digest, const std::string& text) {
    // Unsigned, so that a byte above 127 is not sign-extended and does not flip the digest's upper
    // bits.
    for (unsigned char byte : text) {
        digest ^= byte;
        digest *= 1099511628211ull;
    }
    return digest;
}

// A run started on a level above 0 never draws the level list, so the monkey does not jump away
// from the level under test. With level 0, or none, the weight stays as given.
MonkeyWeights weightsFor(const MonkeyOptions& options) {
    MonkeyWeights weights = options.weights;
    if (options.level && *options.level > 0) weights.levelFromList = 0;
    return weights;
}

// Owns one booted game for one run. Runs cannot overlap, because they share WhichLevel, the other
// globals and the single Director.
class MonkeyRun {
public:
    explicit MonkeyRun(const MonkeyOptions& options)
        : options_(options), random_(options.seed), table_(weightTable(weightsFor(options))) {
        // Comes before the boot so that nothing left over from an earlier run in the same process
        // changes what this seed does.
        resetGlobalsForNewRun();
        game_ = std::make_unique<Harness>(wholeGameBoot(options.seed));
        if (options.level) {
            // As the level list starts a level: the global first, then the router.
            if (*options.level > 0) WhichLevel = *options.level;
            RedirectView(*options.level);
        }
        // One tick passes before the checks are built, so they first meet the game after its boot
        // and any redirect.
        game_->tick();
        checks_ = std::make_unique<MonkeyChecks>(*game_);
    }
    ~MonkeyRun() {
        // Destroyed by hand because members otherwise go after this body, and the game would then
        // be torn down over globals already reset.
        game_.reset();
        resetGlobalsForNewRun();
    }

    // Call once per object: a second call would go on with the same game, generator and history
    // rather than start afresh.
    MonkeyResult run() {
        MonkeyResult result;
        for (int index = 0; index < options_.events; ++index) {
            // Time and scene are taken before the event, so a report says where it began. The text
            // stays empty if perform throws, and the failing line then ends after its scene name.
            MonkeyEventRecord record{index, game_->seconds(), runningSceneName(), ""};
            std::string problem;
            try {
                const double before = game_->seconds();
                const EventKind kind = drawKind();
                // The flag is false only for a wait and the back key, the two kinds that put no
                // finger down and call nothing but the harness.
                checks_->beforeEvent(kind != EventKind::Wait && kind != EventKind::BackKey);
                record.text = perform(kind);
                checks_->afterEvent(before);
                // Counts from one: with restEvery 50 the rests follow events 49 and 99. Zero or
                // less turns them off.
                if (options_.restEvery > 0 && (index + 1) % options_.restEvery == 0) {
                    game_->advance(kRestSeconds);
                    // Passes the time from before the event again, so this second check spans both
                    // the event and the rest.
                    checks_->afterEvent(before);
                    checks_->atRest();
                }
            } catch (const MonkeyBreach& breach) {
                problem = breach.message;
            } catch (const std::exception& error) {
                problem = std::string("the game threw: ") + error.what();
            } catch (...) {
                problem = "the game threw something that is not an exception";
            }
            result.scenesSeen.insert(runningSceneName());
            // Adds the scene the event ended in, while the record holds the one it started in; a
            // changed transition alters the digest even when the event's text is the same.
            result.eventDigest = mixDigest(result.eventDigest, record.text + "|" + runningSceneName());
            history_.push_back(record);
            if (history_.size() > kEventsKept) history_.pop_front();
            // Set before the break, so the failing event is counted too.
            result.eventsRun = index + 1;
            if (!problem.empty()) {
                result.passed = false;
                result.failure = describeMonkeyFailure(options_.seed, options_.level, record, problem, history_);
                break;
            }
        }
        result.sceneChanges = checks_->sceneChanges();
        result.simulatedSeconds = game_->seconds();
        // The final node tree goes in last, so two runs with equal events but a different end
        // state can still be told apart.
        result.eventDigest = mixDigest(result.eventDigest, std::to_string(game_->treeHash()));
        return result;
    }

private:
    // Picks a kind in proportion to its weight, taking negative weights as 0. With weights 3, 0
    // and 2 the total is 5; a pick of 3 fails the first row and becomes 0, fails 0 < 0 on the
    // second, and passes 0 < 2 on the third.
    EventKind drawKind() {
        int total = 0;
        for (const auto& [kind, weight] : table_) total += std::max(weight, 0);
        // The bound is kept at 1 or more; if all weights are 0, the pick is 0, no row matches and
        // the event becomes a wait.
        int pick = random_.below(std::max(total, 1));
        for (const auto& [kind, weight] : table_) {
            if (pick < std::max(weight, 0)) return kind;
            pick -= std::max(weight, 0);
        }
        return EventKind::Wait;
    }

    engine::Size screen() const { return engine::Director::instance().getWinSize(); }

    Vec2 anywhere() {
        const engine::Size size = screen();
        // A braced list is evaluated left to right, so x is drawn before y whatever the compiler.
        // As arguments of a plain function call the two could swap and break replays.
        return {random_.between(0, size.width), random_.between(0, size.height)};
    }

    // Shifts each axis by up to reach on its own, so the points fill a square. The result is not
    // clamped and may lie off the screen.
    Vec2 near(Vec2 point, float reach) {
        return {point.x + random_.between(-reach, reach), point.y + random_.between(-reach, reach)};
    }

    // Visible nodes with a box whose centre is on the screen: what a finger can land on.
    std::vector<Node*> touchableNodes() const {
        const engine::Size size = screen();
        std::vector<Node*> found;
        std::function<void(Node*)> walk = [&](Node* node) {
            // Leaves out the whole subtree, since children of a hidden node are not drawn even if
            // their own flag says visible. A node without a box, by contrast, is only passed over
            // and its children are still walked.
            if (!node->isVisible()) return;
            const engine::Size box = node->getContentSize();
            if (box.width > 0 && box.height > 0) {
                const Vec2 centre = game_->worldCentre(node);
                if (centre.x >= 0 && centre.y >= 0 && centre.x <= size.width && centre.y <= size.height)
                    found.push_back(node);
            }
            for (const auto& child : node->getChildren()) walk(child.get());
        };
        if (engine::Scene* scene = game_->scene()) walk(scene);
        return found;
    }

    // Returns the centre of a random touchable node and sets named for the event's text: the
    // quoted name, "node" if it has none, or empty when no node qualified and the point is just
    // anywhere. Only the point is handed back, so the node may move or die during the event.
    Vec2 someNode(std::string& named) {
        const std::vector<Node*> nodes = touchableNodes();
        if (nodes.empty()) {
            named = "";
            return anywhere();
        }
        Node* node = nodes[static_cast<std::size_t>(random_.below(static_cast<int>(nodes.size())))];
        named = node->getName().empty() ? "node" : "'" + node->getName() + "'";
        return game_->worldCentre(node);
    }

    void dragAlong(const std::vector<Vec2>& path) { game_->drag(path); }

    // A random walk: each point is drawn around the one before, so the path can drift far from its
    // start. It holds moves + 1 points, the start included.
    std::vector<Vec2> wander(Vec2 from, int moves, float step) {
        std::vector<Vec2> path{from};
        for (int i = 0; i < moves; ++i) path.push_back(near(path.back(), step));
        return path;
    }

    // Plays one event to its end and returns its text. Fingers put down are lifted and pauses
    // resumed within the same case, so the next event starts with neither pending.
    std::string perform(EventKind kind) {
        switch (kind) {
            case EventKind::TapAnywhere: {
                const Vec2 at = anywhere();
                game_->tap(at);
                game_->tick();
                return "tap " + pointText(at);
            }
            case EventKind::TapNode: {
                std::string named;
                const Vec2 at = someNode(named);
                game_->tap(at);
                game_->tick();
                return "tap " + named + " at " + pointText(at);
            }
            case EventKind::ShortDrag: {
                const Vec2 from = anywhere();
                // Two to seven moves of at most 30 on each axis.
                auto path = wander(from, 2 + random_.below(6), 30);
                dragAlong(path);
                return "short drag " + pointText(from) + " to " + pointText(path.back());
            }
            case EventKind::LongDrag: {
                std::string named;
                const Vec2 from = random_.below(2) ? someNode(named) : anywhere();
                std::vector<Vec2> path{from};
                const Vec2 to = anywhere();
                const int moves = 20 + random_.below(60);
                for (int i = 1; i <= moves; ++i) {
                    const float t = static_cast<float>(i) / moves;
                    // The jitter is added to the straight line, not to the previous point, so it
                    // does not build up. The last point can still land up to 12 from the target
                    // named in the text.
                    path.push_back(near({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 12));
                }
                dragAlong(path);
                return "long drag " + named + " " + pointText(from) + " to " + pointText(to) + " in " +
                       std::to_string(moves) + " moves";
            }
            case EventKind::OffScreenDrag: {
                std::string named;
                const Vec2 from = someNode(named);
                const engine::Size size = screen();
                const int side = random_.below(4);
                // Goes 80 past one edge, left, right, bottom or top, with the other coordinate
                // held. On a screen 1280 wide, a drag from x 640 to the right ends at 1360 in
                // twelve steps of 60.
                const Vec2 out = side == 0   ? Vec2{-80, from.y}
                                 : side == 1 ? Vec2{size.width + 80, from.y}
                                 : side == 2 ? Vec2{from.x, -80}
                                             : Vec2{from.x, size.height + 80};
                std::vector<Vec2> path{from};
                for (int i = 1; i <= 12; ++i) {
                    const float t = static_cast<float>(i) / 12;
                    path.push_back({from.x + (out.x - from.x) * t, from.y + (out.y - from.y) * t});
                }
                dragAlong(path);
                return "drag " + named + " " + pointText(from) + " off the screen to " + pointText(out);
            }
            case EventKind::PanelDrag: {
                std::string named;
                const Vec2 from = someNode(named);
                const engine::Size size = screen();
                // Along the row the node sits in (the tool panel), then up into the scene.
                const float endX = random_.below(2) ? 0.0f : size.width;
                std::vector<Vec2> path{from};
                for (int i = 1; i <= 15; ++i)
                    path.push_back({from.x + (endX - from.x) * i / 15.0f, from.y + random_.between(-10, 10)});
                const Vec2 to = anywhere();
                for (int i = 1; i <= 15; ++i) {
                    // Index 15 is where the first leg ended, as the start is index 0; it stays put
                    // while points are added behind it. It is copied because push_back may move
                    // the vector's storage.
                    const Vec2 last = path[15];
                    path.push_back({last.x + (to.x - last.x) * i / 15.0f, last.y + (to.y - last.y) * i / 15.0f});
                }
                dragAlong(path);
                return "drag " + named + " " + pointText(from) + " across the panel, then to " + pointText(to);
            }
            case EventKind::LongPress: {
                std::string named;
                const Vec2 at = someNode(named);
                // From 1.0 to 3.0 s in tenths.
                const double held = 1 + random_.below(21) / 10.0;
                game_->touchDown(at);
                game_->advance(held);
                game_->touchUp(at);
                game_->tick();
                char text[32];
                std::snprintf(text, sizeof text, " for %.1f s", held);
                return "long press " + named + " at " + pointText(at) + text;
            }
            case EventKind::SecondFinger: {
                std::string named;
                const Vec2 first = someNode(named);
                const Vec2 second = anywhere();
                game_->touchDown(first);
                game_->tick();
                game_->secondFingerDown(second);
                for (int i = 0; i < 5; ++i) {
                    game_->tick();
                    // Drawn around the starting point each time, so the held finger trembles
                    // within 40 of it and does not wander off.
                    game_->touchMove(near(first, 40));
                }
                // Both lifting orders get played. When the second finger goes first, a tick
                // separates the two lifts; otherwise they follow each other within the same tick.
                const bool secondLiftsFirst = random_.below(2) == 0;
                if (secondLiftsFirst) game_->secondFingerUp(second);
                game_->tick();
                game_->touchUp(first);
                if (!secondLiftsFirst) game_->secondFingerUp(second);
                game_->tick();
                return "second finger at " + pointText(second) + " while " + named + " at " + pointText(first) +
                       " is held";
            }
            case EventKind::BackKey:
                game_->releaseKey(engine::KeyCode::Back);
                game_->tick();
                return "back key";
            case EventKind::PauseResume: {
                const bool fromHost = random_.below(2) == 0;
                // Drawn before the branch, so both ways of pausing use up the same number of
                // draws.
                const int ticksAway = 1 + random_.below(30);
                if (fromHost) {
                    bridge::Pause();
                    game_->tick(ticksAway);
                    bridge::Resume();
                } else if (auto* app = game_->application()) {
                    app->applicationDidEnterBackground();
                    game_->tick(ticksAway);
                    app->applicationWillEnterForeground();
                }
                game_->tick(2);
                return std::string(fromHost ? "host pause" : "app to the background") + " for " +
                       std::to_string(ticksAway) + " ticks, then back";
            }
            case EventKind::Wait: {
                // Up to 10 s in tenths, plus a sixtieth so that a draw of 0 still moves time on;
                // the text then reads 0.0 s.
                const double seconds = random_.below(101) / 10.0 + 1.0 / 60;
                game_->advance(seconds);
                char text[32];
                std::snprintf(text, sizeof text, "wait %.1f s", seconds);
                return text;
            }
            case EventKind::SettingsButton:
                return pressSettingsButton();
            case EventKind::LevelFromList: {
                const int level = random_.below(11);
                // Level 0 goes to the router alone and leaves WhichLevel at its last value, as in
                // the constructor.
                if (level > 0) WhichLevel = level;
                RedirectView(level);
                game_->tick(2);
                return "the level list starts level " + std::to_string(level);
            }
        }
        // Reached only by a value outside the enum, as each case returns.
        return "nothing";
    }

    // Picks among the five buttons with equal chance, shown or not. A missing panel or hidden
    // button still costs a tick and leaves a line in the history, so the event is not lost from
    // the digest.
    std::string pressSettingsButton() {
        ActivityPanel* panel = game_->find<ActivityPanel>();
        if (!panel) {
            game_->tick();
            return "settings button: no panel here";
        }
        engine::MenuItemImage* buttons[] = {panel->gearButton(), panel->homeButton(), panel->soundButton(),
                                            panel->moreAppsButton(), panel->nextButton()};
        // Must keep the order of buttons, and both must match the bound of 5 below; the same index
        // reads the two arrays.
        static const char* names[] = {"gear", "home", "sound", "more apps", "next"};
        const int which = random_.below(5);
        engine::MenuItemImage* button = buttons[which];
        if (!button || !button->isVisible()) {
            game_->tick();
            return std::string("settings button ") + names[which] + ": not shown";
        }
        const Vec2 at = game_->worldCentre(button);
        game_->tap(at);
        game_->tick();
        return std::string("tap the panel's ") + names[which] + " at " + pointText(at);
    }

    MonkeyOptions options_;
    MonkeyRandom random_;
    std::vector<std::pair<EventKind, int>> table_;
    std::unique_ptr<Harness> game_;
    std::unique_ptr<MonkeyChecks> checks_;
    std::deque<MonkeyEventRecord> history_;
};

}  // namespace

BootOptions wholeGameBoot(std::uint32_t seed) {
    BootOptions boot;
    boot.seed = seed;
    // The wiring sits inside the factory, so it runs when the application is made, just before the
    // delegate is constructed, and not when these options are built.
    boot.makeApplication = [] {
        wireGame();
        return std::make_unique<AppDelegate>();
    };
    return boot;
}

MonkeyResult runMonkey(const MonkeyOptions& options) {
    MonkeyRun run(options);
    return run.run();
}

// Builds the report from the failing event, the message and the history, and ends with a command
// that replays the run up to that event.
std::string describeMonkeyFailure(std::uint32_t seed, std::optional<int> level, const MonkeyEventRecord& event,
                                  const std::string& message, const std::deque<MonkeyEventRecord>& lastEvents) {
    std::ostringstream out;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", event.seconds);
    out << "monkey failure: seed " << seed;
    if (level) out << ", level " << *level;
    out << ", event " << event.index << ", scene " << event.scene << ", at "
        << at << " s\n  " << message << "\n  last events:\n";
    for (const auto& record : lastEvents) {
        // Reuses the buffer, which is fine because the failing event's own time is already in the
        // stream.
        std::snprintf(at, sizeof at, "%.2f", record.seconds);
        out << "    #" << record.index << " " << at << " s " << record.scene << ": " << record.text << "\n";
    }
    // Indexes start at 0, so a failure at event 41 needs 42 events to be reached again.
    out << "  replay: tumbleford --headless --monkey " << seed << " --events " << event.index + 1;
    if (level) out << " --level " << *level;
    out << "\n";
    return out.str();
}

}  // namespace testkit
