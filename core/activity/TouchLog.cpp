/*
 * Writes one debug line when a touch ends or is cancelled.
 */
#include "core/activity/TouchLog.h"

#include "engine/nodes/Node.h"
#include "engine/services/Log.h"

void logTouchEnd(const engine::Node* heldTool, engine::Vec2 lastTouchPoint) {
    if (heldTool) {
        const engine::Vec2 position = heldTool->getPosition();
        // Pads to three characters: 42 prints with a leading space here, without one below.
        engine::logDebug("Vec2(%3.0f,%3.0f)", position.x, position.y);
    } else {
        engine::logDebug("Vec2(%.0f,%.0f)", lastTouchPoint.x, lastTouchPoint.y);
    }
}

void logTouchCancel() { engine::logDebug("touch cancelled"); }
