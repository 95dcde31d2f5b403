/*
 * Opens a popup layer inside a parent activity, and lets it report back and close as two separate
 * calls.
 */
#include "core/activity/ActivityPopup.h"

#include "core/EffectHelpers.h"

namespace {

// Runs before the base constructor, so the skeleton never sees the caller's values for these two
// switches.
ActivitySetup popupSetup(ActivitySetup setup) {
    setup.settingPanel = false;
    setup.raiseByHeightAdjust = false;
    return setup;
}

}  // namespace

ActivityPopup::ActivityPopup(ActivitySetup setup) : ActivityLayer(popupSetup(setup)) {}

ActivityPopup* ActivityPopup::open(engine::Node& parent, std::shared_ptr<ActivityPopup> popup, int z, int tag,
                                   std::function<void()> handBack, Seconds delay) {
    if (!popup) return nullptr;
    popup->handBack_ = std::move(handBack);
    // Scaled down before joining the parent, so it cannot show at full size during the delay.
    popup->setScale(0);
    parent.addChild(popup, z, tag);
    PopupOpen(popup.get(), popup->getPosition(), delay);
    return popup.get();
}

ActivityPanel* ActivityPopup::parentSettingPanel() const {
    const ActivityLayer* parent = parentActivity();
    return parent ? parent->levelPanel() : nullptr;
}

void ActivityPopup::handBack() {
    if (handedBack_) return;
    // Set before the call, so a call-back that re-enters handBack() stops at the check above.
    handedBack_ = true;
    if (handBack_) handBack_();
}

void ActivityPopup::close(Seconds delay) { PopupClose(this, getPosition(), delay); }
