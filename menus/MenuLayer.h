#pragma once
// The common ground of the menu screens and the locked-level popup: a busy node
// whose running actions lock input, the inert back key, and one touch listener
// whose began decides while moved, ended and cancelled track and log.

#include <memory>

#include "core/Seconds.h"
#include "engine/input/Listeners.h"
#include "engine/nodes/Layer.h"

class MenuLayer : public engine::Layer {
public:
    // Stops the busy node's actions and keeps it busy for seconds: touches wait.
    void Touch_Method(Seconds seconds);
    // Registers the inert back key again (construction already did).
    void Enable_Keyback();

protected:
    void setBusyNode(engine::Node* node) { busyNode_ = node; }
    bool inputLocked() const;
    // The inert back key and the touch listener bound to the handlers below.
    void listenForInput(bool swallowTouches);
    // Design y = 0 goes to the bottom edge of the centred 768 x 1300 block.
    void raiseByHeightAdjust();

    virtual bool onTouchBegan(engine::Touch& touch) = 0;
    virtual void onTouchMoved(engine::Touch& touch) { trackTouch(touch); }
    // Logs the last touch point.
    virtual void onTouchEnded(engine::Touch& touch);
    virtual void onTouchCancelled(engine::Touch& touch);

    // Converts the touch into this layer's space and keeps it as the last touch point.
    engine::Vec2 trackTouch(const engine::Touch& touch);
    engine::Vec2 lastTouchPoint() const { return lastTouchPoint_; }
    engine::KeyboardListener* backKey() const { return backKey_.get(); }

private:
    engine::Node* busyNode_ = nullptr;
    engine::Vec2 lastTouchPoint_;
    std::shared_ptr<engine::KeyboardListener> backKey_;
};
