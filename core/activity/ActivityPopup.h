#pragma once
// The popup form: a layer of the activity skeleton that lives inside a running
// activity. It carries no settings panel (a level end opens the parent's), is not
// raised by HeightAdjust (its parent already is) and may move itself by its own
// offset. Swallowing, the busy node, whether a touch under the busy lock is claimed
// and which handlers the lock holds back are the popup's own setup, as for any
// activity. It opens into its parent at scale 0 and hands back to the parent through
// a call-back the parent gives. See core/activity/README.md.

#include <functional>
#include <memory>

#include "core/Seconds.h"
#include "core/activity/ActivityLayer.h"

class ActivityPopup : public ActivityLayer {
public:
    // The setup as given, without a settings panel or the raise.
    explicit ActivityPopup(ActivitySetup setup = {});
    const char* kindName() const override { return "ActivityPopup"; }

    // Adds popup to parent at z and tag, at scale 0, and scales it in (PopupOpen after
    // delay). handBack is what the popup calls when its work is done. Returns the popup.
    static ActivityPopup* open(engine::Node& parent, std::shared_ptr<ActivityPopup> popup, int z, int tag,
                               std::function<void()> handBack = {}, Seconds delay = 0);

    // The parent's settings panel: a popup reaches the panel through its parent.
    ActivityPanel* parentSettingPanel() const;

    // Calls the parent's hand-back (once; later calls do nothing).
    void handBack();
    bool handedBack() const { return handedBack_; }
    // Scales away and removes itself (PopupClose after delay).
    void close(Seconds delay = 0);

private:
    std::function<void()> handBack_;
    bool handedBack_ = false;
};
