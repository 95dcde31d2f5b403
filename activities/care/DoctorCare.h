#pragma once
// Level 7: the doctor's room. Twelve tools come three to a shelf page in a fixed
// order; only the lit one can be picked. The eye dropper opens the eye-drop popup and
// the x-ray the bone popup; the bone popup's hand-back ends the level.

#include <array>

#include "activities/care/DoctorCareLayout.h"
#include "core/activity/ActivityLayer.h"
#include "core/activity/ActivityPopup.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class DoctorCare : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    DoctorCare();
    bool init() override;
    const char* kindName() const override { return "DoctorCare"; }

    // Shows page (0..3) of the shelf with its first tool lit.
    void setpanel(int page);
    // Called by a popup when it is done: closes it, then goes on after 1 s
    // (item 5: page 3 and the eyes cleared; item 11: the end of the level).
    void showPanelItem(int item);
    // The arrows over the targets of the tool last picked (the argument is not used).
    void ShowArrowHint(int unused);
    // Adds the popup at z 5, tag 100, from scale 0, and opens it; its hand-back is
    // showPanelItem(item). Nothing while another popup is open.
    void openPopup(const std::shared_ptr<ActivityPopup>& popup, int item);

    // Read-back for tests and bots.
    int toolIndex() const { return toolIndex_; }
    engine::Sprite* thumbnail(int tool) const { return tools().thumbnail(tool); }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* shelf() const { return shelf_; }
    engine::Sprite* mirrorShelf() const { return mirrorShelf_; }
    engine::Sprite* probe() const { return probe_; }
    engine::Sprite* heartMonitor() const { return heartMonitor_; }
    engine::Sprite* tray() const { return tray_; }
    engine::Sprite* closedEyes() const { return closedEyes_; }
    engine::Sprite* icePackMark() const { return icePackMark_; }
    engine::Sprite* injectionMark() const { return injectionMark_; }
    engine::Sprite* bodyPart(int index) const { return bodyParts_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* cut(int index) const { return cuts_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* pimple(int index) const { return pimples_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* thornMark(int index) const { return thornMarks_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* thorn(int index) const { return thorns_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* redEye(int index) const { return redEyes_.at(static_cast<std::size_t>(index)); }
    // The open popup (the child tagged 100), or null.
    engine::Node* popup() const { return getChildByTag(doctor_layout::kPopupTag); }
    static engine::Rect spotBox(engine::Vec2 origin);

protected:
    bool touchBegan(engine::Vec2 point) override;
    bool isToolAvailable(int index, const engine::Sprite& thumbnail) const override;
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;

private:
    void addRoom();
    void createPanel();
    void addThumbnails();
    void addCharacter();
    void addWounds();
    void startBlinking();

    // The twelve treatments, one move of the held tool each (DoctorTreatments.cpp).
    void spray(engine::Sprite& copy);
    void applyOintment(engine::Sprite& copy);
    void pluckThorns(engine::Sprite& copy);
    void pluckDone(engine::Sprite& copy);
    void wipeMarks(engine::Sprite& copy);
    void coverCuts(engine::Sprite& copy);
    void dropIntoEyes(engine::Sprite& copy);
    void inject(engine::Sprite& copy);
    void takeTemperature(engine::Sprite& copy);
    void listenToChest(engine::Sprite& copy);
    void giveMedicine(engine::Sprite& copy);
    void coolBruise(engine::Sprite& copy);
    void scanLeg(engine::Sprite& copy);

    // Thumbnail k dimmed, k + 1 lit, the tap hand over it.
    void advanceFrom(int tool);
    void showTapHandAt(engine::Vec2 slot);
    void showArrow(int arrow, engine::Vec2 at);
    void burstAt(engine::Vec2 at);

    int toolIndex_ = -1;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* table_ = nullptr;
    engine::Sprite* probe_ = nullptr;
    engine::Sprite* mirrorShelf_ = nullptr;
    engine::Sprite* shelf_ = nullptr;
    engine::Sprite* closedEyes_ = nullptr;
    engine::Sprite* heartMonitor_ = nullptr;
    engine::Sprite* tray_ = nullptr;
    engine::Sprite* icePackMark_ = nullptr;
    engine::Sprite* injectionMark_ = nullptr;
    std::array<engine::Sprite*, 6> bodyParts_{};
    std::array<engine::Sprite*, 4> cuts_{};
    std::array<engine::Sprite*, 4> pimples_{};
    std::array<engine::Sprite*, 5> thornMarks_{};
    std::array<engine::Sprite*, 5> thorns_{};
    std::array<engine::Sprite*, 2> redEyes_{};
};
