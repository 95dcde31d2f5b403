#pragma once
// A push button with an image for each state (normal, pressed, disabled). It takes
// a touch that starts on it with its own swallowing listener and reports
// began / moved / ended / cancelled to one handler. "Ended" means released on the
// button; a release elsewhere, a cancelled touch, or a drag that the scroll view
// around it took over is "cancelled".

#include <functional>
#include <memory>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Texture.h"
#include "engine/widgets/WidgetTouchListener.h"

namespace engine {

class ScrollView;

class Button : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchHandler = std::function<void(Node* sender, TouchEventType type)>;

    // An empty pressed or disabled name means "the normal image".
    static std::shared_ptr<Button> create(const std::string& normalImage, const std::string& pressedImage = "",
                                          const std::string& disabledImage = "");

    bool init() override;
    const char* kindName() const override { return "Button"; }
    void onEnter() override;

    // The content size follows the normal image; a missing one leaves the button
    // 0 x 0 (logged once by the texture cache), and it is never pressed.
    void loadTextures(const std::string& normalImage, const std::string& pressedImage = "",
                      const std::string& disabledImage = "");
    const std::string& getNormalImageName() const { return normalName_; }

    void addTouchEventListener(TouchHandler handler) { handler_ = std::move(handler); }

    // A disabled button shows its disabled image and takes no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Off: no touches, but the button looks as it is.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // True while a finger that started on the button is on it.
    bool isHighlighted() const { return highlighted_; }

    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled();
    // Ends this button's hold on the touch; true when the strip had taken it over.
    bool letGo();
    // On the button and inside every scroll view window around it.
    bool hits(Vec2 worldPoint) const;
    ScrollView* enclosingScrollView() const;
    void send(TouchEventType type);

    TexturePtr normal_, pressed_, disabled_;
    std::string normalName_;
    TouchHandler handler_;
    std::unique_ptr<WidgetTouchListener> listener_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
    bool pressing_ = false;      // this button owns the current touch
    bool handedOver_ = false;    // the enclosing scroll view is dragging with it
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine
