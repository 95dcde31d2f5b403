/*
 * Looks up a hand-over row in one pass over the table.
 */
#include "core/activity/PhasePanel.h"

const HandOverRow* findHandOver(std::span<const HandOverRow> rows, int tool, int phase) {
    const HandOverRow* anyPhase = nullptr;
    for (const HandOverRow& row : rows) {
        if (row.tool != tool) continue;
        if (row.inPhase == phase) return &row;
        // Remembered, not returned: an exact-phase row may still follow.
        if (row.inPhase == kAnyPhase && !anyPhase) anyPhase = &row;
    }
    return anyPhase;
}
