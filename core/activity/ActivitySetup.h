#pragma once
// What an activity asks of the skeleton: its input style and which of the shared
// parts (settings panel, hint layers, design-space offset) it carries.

#include <optional>

#include "engine/math/Geometry.h"

enum class InputStyle {
    // Style A: the listeners are switched off and on (DisableTouch, HoldTouchOFF...),
    // and touches are registered only a while after construction.
    ListenerSwitch,
    // Style B: input is locked while the busy node runs an action (Touch_Method).
    BusyLock,
};

struct ActivitySetup {
    InputStyle style = InputStyle::BusyLock;
    bool settingPanel = true;
    bool mainHint = true;
    int mainHintZ = 20;
    int arrowHintCount = 20;
    int arrowHintZ = 20;
    // The layer moves up by HeightAdjust so that design y = 0 is the bottom of the 768 x 1300 block.
    bool raiseByHeightAdjust = true;
    // Style A: how long after construction the listeners are registered.
    double touchRegistrationDelay = 2.0;
    // Popups swallow the touches they claim, so the activity below never sees them.
    bool swallowTouches = false;
    // Under the busy lock, does a touch that begins still get claimed (without effect)?
    // Unset: yes for style A, no for style B.
    std::optional<bool> claimTouchesWhileBusy;
    // Does the busy lock also hold back moves, drops and cancels, or only new touches?
    // Unset: all of them for style B, new touches only for style A.
    std::optional<bool> busyLockHoldsDrags;
    // The same, handler by handler, where a scene's handlers differ; unset ones follow
    // busyLockHoldsDrags.
    struct BusyHandlers {
        std::optional<bool> moved;
        std::optional<bool> ended;
        std::optional<bool> cancelled;
    } busyHolds;
    // Where the layer moves itself at the end of the skeleton's init, after any raise:
    // a popup inside an activity that sits at its own y - 100 gives (0, -100).
    engine::Vec2 ownOffset{0, 0};
    // Scenes that mark a thumbnail in use with a tag (10 in most): the pick sets it and a
    // thumbnail carrying it is never picked. A drop sets the tag back to 0. Unset: no mark.
    std::optional<int> pickedTag;
    // Where thumbnails overlap, the pick takes the one added last instead of the first.
    bool pickLastFirst = false;
    // Is the end of every touch logged ("Vec2(...)")? A scene with a rule of its own for
    // that line turns it off and logs in touchEnded. Unset: yes for style B, no for style A.
    std::optional<bool> logTouchEnds;

    bool claimsWhileBusy() const { return claimTouchesWhileBusy.value_or(style == InputStyle::ListenerSwitch); }
    bool busyHoldsDrags() const { return busyLockHoldsDrags.value_or(style == InputStyle::BusyLock); }
    bool logsTouchEnds() const { return logTouchEnds.value_or(style == InputStyle::BusyLock); }
    bool busyHoldsMoves() const { return busyHolds.moved.value_or(busyHoldsDrags()); }
    bool busyHoldsEnds() const { return busyHolds.ended.value_or(busyHoldsDrags()); }
    bool busyHoldsCancels() const { return busyHolds.cancelled.value_or(busyHoldsDrags()); }
};
