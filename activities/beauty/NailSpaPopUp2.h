#pragma once
// Level 3, last step: the nail painting popup over the manicure scene. A category
// panel opens one of four item panels: tints, a polish pattern, two kinds of
// stickers to drag about. Once every category has been opened, the next item
// ends the level through the manicure scene's settings panel.

#include <vector>

#include "activities/beauty/NailSpaPopUp2Layout.h"
#include "core/activity/ActivityPopup.h"
#include "core/activity/ThumbStrips.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ClippingNode.h"
#include "engine/widgets/ScrollView.h"

class NailSpaPopUp2 : public ActivityPopup {
public:
    NailSpaPopUp2();
    bool init() override;
    const char* kindName() const override { return "NailSpaPopUp2"; }

    // The nails show look n (1..3); the mask keeps the first look's outline.
    void NailTextureChange(int n);

    // Category buttons; the category index is the sender's tag. Acts on release only.
    void TouchEvent_MainThumb(engine::Node* sender, engine::Button::TouchEventType type);
    // Item buttons; the item index is the sender's tag. Acts on release only.
    void TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type);

    // Read-back for tests and bots; null for a category or item that does not exist.
    engine::Sprite* background() const { return background_; }
    engine::Sprite* nails() const { return nails_; }
    engine::Sprite* polishOverlay() const { return polishOverlay_; }
    engine::ClippingNode* nailMask() const { return nailMask_; }
    engine::Sprite* doneButton() const { return doneButton_; }
    engine::Sprite* categoryPanel() const { return categoryPanel_; }
    engine::Sprite* itemPanel() const { return itemPanel_; }
    engine::ScrollView* categoryStrip() const { return strips_.categoryStrip(); }
    engine::Button* categoryButton(int category) const { return strips_.categoryButton(category); }
    engine::ScrollView* itemStrip(int category) const { return strips_.itemStrip(category); }
    // Empty for a category that does not exist.
    const std::vector<engine::Button*>& itemButtons(int category) const { return strips_.itemButtons(category); }
    int currentCategory() const { return currentCategory_; }
    bool isFinished() const { return isLevelComplete(); }
    // The stickers in the order they were added.
    std::vector<engine::Sprite*> stickers() const;
    engine::Sprite* heldSticker() const { return heldSticker_; }

protected:
    bool touchBegan(engine::Vec2 point) override;
    void touchMoved(engine::Vec2 point) override;
    void touchEnded(engine::Vec2 point) override;

private:
    void addPictures();
    void addStrips();

    void openCategory(int category);
    void applyItem(engine::Node& button, int item);
    void addSticker(int kind, int item);
    void finishWhenAllOpened();
    void backToCategories();
    void holdStickerAt(engine::Vec2 point);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* nails_ = nullptr;
    engine::Sprite* polishOverlay_ = nullptr;
    engine::ClippingNode* nailMask_ = nullptr;
    engine::Sprite* doneButton_ = nullptr;
    engine::Sprite* categoryPanel_ = nullptr;
    engine::Sprite* itemPanel_ = nullptr;
    ThumbStrips strips_;
    int currentCategory_ = 0;
    int stickerCounter_ = nail_painting_layout::kFirstStickerTag;
    engine::Sprite* heldSticker_ = nullptr;
};
