#pragma once
// A scene in phases shows a different group of thumbnails in each: a table of slots
// per phase. Between tools, a hand-over runs from a table row: the input lock, a
// wait, step A (the finished tool shown again with its mark, the next one offered),
// optionally a second wait and step B; the tap hand and the next phase come with the
// last step. A scene's extras hang on ActivityLayer::onHandOverStep.

#include <cstdint>
#include <optional>
#include <span>

#include "core/Seconds.h"
#include "core/activity/ToolMarks.h"
#include "engine/math/Geometry.h"

// One thumbnail of a phase and the opacity it shows at.
struct PhaseSlot {
    int tool;
    std::uint8_t opacity;
};
using PhaseSlots = std::span<const PhaseSlot>;

constexpr int kAnyPhase = -1;
constexpr int kNoTool = -1;

struct HandOverRow {
    // The tool just finished, and the phase the row is for.
    int tool;
    int inPhase = kAnyPhase;
    // Touch_Method first, then the steps on the scene's hand-over runner; 0: no lock, and
    // the busy node's own actions run on.
    Seconds lockSeconds = 0;
    Seconds firstWait = 0;
    // Negative: no step B.
    Seconds secondWait = -1;
    // Step A: the finished thumbnail is shown again at this opacity (unset: left as it is),
    // and offered becomes pickable.
    std::optional<std::uint8_t> finishedMark = std::nullopt;
    int offered = kNoTool;
    // Set: offered is not made pickable at step A but fades to pickable over this long,
    // from where it stands, landing with the last step (a thumbnail that lights up slowly).
    std::optional<Seconds> offerFade = std::nullopt;
    // Last step: the tap hand over handTool (at its own offset unless one is given), after handDelay.
    int handTool = kNoTool;
    std::optional<engine::Vec2> handOffset = std::nullopt;
    Seconds handDelay = 0;
    // Last step: the scene enters this phase.
    std::optional<int> nextPhase = std::nullopt;

    bool hasStepB() const { return secondWait >= 0; }
};

// The usual row: after the first wait the finished tool shows as done and next is
// offered; after the second the tap hand points at next.
constexpr HandOverRow offerNextTool(int finished, int next, Seconds lockSeconds, Seconds firstWait, Seconds secondWait) {
    return {.tool = finished, .lockSeconds = lockSeconds, .firstWait = firstWait, .secondWait = secondWait,
            .finishedMark = tool_marks::kDone, .offered = next, .handTool = next};
}

enum class HandOverStep { A, B };

// The row for tool in phase: a row for that phase first, else one for any phase; null when none.
const HandOverRow* findHandOver(std::span<const HandOverRow> rows, int tool, int phase);
