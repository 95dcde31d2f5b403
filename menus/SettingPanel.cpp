/*
 * Runs an in-game button panel whose column of buttons hides under a gear and drops down when
 * needed. Every button reports to ActionOnSettingPanel, which picks the action by tag. Two locks
 * work side by side: disabled buttons, turned on again by a timer, and the panel's own running
 * actions, which make isBusy true. Moves start from the positions of the gear and home buttons, so
 * setSettingPanel must place those first.
 */
#include "menus/SettingPanel.h"

#include "bridge/BridgeClass.h"
#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/LevelTable.h"
#include "core/SoundHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/services/Services.h"

namespace act = engine::actions;

namespace {

constexpr const char* kGearImage = "Setting_Setting.png";
constexpr const char* kHomeImage = "Setting_Menu.png";
constexpr const char* kSoundOnImage = "Setting_SoundOn.png";
constexpr const char* kSoundOffImage = "Setting_SoundOff.png";
constexpr const char* kMoreAppsImage = "Setting_MoreApp.png";
constexpr const char* kNextImage = "Setting_Next.png";

// Both corners sit 70 in from the side and 120 below the top of the final design size.
constexpr float kSideInset = 70;
constexpr float kTopInset = 120;
constexpr float kPanelDrop = 35;
constexpr double kFoldSeconds = 1.0;
constexpr double kLockSeconds = 1.0;
constexpr float kOpenedColumnGap = 10;
constexpr double kHomeLockSeconds = 0.51;
constexpr double kNextDelaySeconds = 1.0;
// Not quite 0: the music keeps playing, unheard.
constexpr float kMutedMusicVolume = 0.0000001f;
// One key names the pending re-enable timer, so any method can cancel it before starting another
// or leaving.
constexpr const char* kReenableKey = "EnabledPanel";

}  // namespace

std::shared_ptr<SettingPanel> SettingPanel::create() { return engine::makeNode<SettingPanel>(); }

bool SettingPanel::init() {
    if (!engine::Layer::init()) return false;
    setSettingPanel();
    return true;
}

engine::MenuItemImagePtr SettingPanel::makeButton(const char* image, int tag) {
    // The same picture serves both button states, so a press shows no change of image. The
    // callback captures this, so the buttons must not outlive the panel.
    auto button = engine::MenuItemImage::create(image, image,
                                                [this](engine::MenuItemImage* item) { ActionOnSettingPanel(item); });
    button->setTag(tag);
    return button;
}

void SettingPanel::setSettingPanel() {
    const engine::Size design = engine::Director::instance().getWinSize();
    // In a 768 x 1300 design the gear corner is (70, 1180) and the next button's corner is (698,
    // 1180), both before the panel's own offset.
    const engine::Vec2 leftCorner{kSideInset, design.height - kTopInset};
    const engine::Vec2 rightCorner{design.width - kSideInset, design.height - kTopInset};

    // Must match the size of the array from foldingButtons, because the loops use it to index that
    // array.
    buttonCount_ = 3;
    gear_ = makeButton(kGearImage, kGearTag);
    home_ = makeButton(kHomeImage, kHomeTag);
    sound_ = makeButton(kSoundOnImage, kSoundTag);
    moreApps_ = makeButton(kMoreAppsImage, kMoreAppsTag);
    next_ = makeButton(kNextImage, kNextTag);
    next_->setPosition(rightCorner);
    // Stays hidden until OpenSettingPanel reveals it.
    next_->setVisible(false);

    // Later items draw over earlier ones: the folded buttons lie under the gear.
    menu_ = engine::Menu::create({next_, moreApps_, sound_, home_, gear_});
    // Item positions count from the menu, so placing it at the origin makes the corners count from
    // the panel.
    menu_->setPosition({0, 0});
    addChild(menu_);

    // The button was created with the sound-on picture, so a muted game has to correct it here.
    if (!music) {
        sound_->setNormalImage(kSoundOffImage);
        engine::audio().setBackgroundMusicVolume(0);
    }

    for (engine::MenuItemImage* button : {gear_.get(), home_.get(), sound_.get(), moreApps_.get()}) {
        button->setPosition(leftCorner);
        button->setEnabled(true);
        button->setVisible(button == gear_.get());
    }
    openFlag_ = 0;

    // Inside an activity layer (itself raised by HeightAdjust) this puts both corners
    // 155 + HeightAdjust below the top edge.
    setPosition({0, -kPanelDrop - 2 * HeightAdjust});
}

std::array<engine::MenuItemImage*, 3> SettingPanel::foldingButtons() const {
    return {home_.get(), sound_.get(), moreApps_.get()};
}

void SettingPanel::ActionOnSettingPanel(engine::MenuItemImage* item) {
    // pressHome and pressNext run a delay on the panel itself, so presses are dropped until that
    // delay ends.
    if (!item || isBusy()) return;
    switch (item->getTag()) {
        case kGearTag: pressGear(); break;
        case kHomeTag: pressHome(); break;
        case kSoundTag: pressSound(); break;
        case kMoreAppsTag: BridgeClass::MoreGame(); break;
        case kNextTag: pressNext(); break;
        default: break;
    }
}

void SettingPanel::pressGear() {
    ScaleInOutEffectOnce(gear_.get());
    TapSound();
    if (openFlag_ == 0)
        unfoldColumn();
    else
        foldColumn();
    // The lock lasts as long as the 1 s column move, so the gear can't reverse it halfway.
    lockForOneSecond();
}

void SettingPanel::unfoldColumn() {
    openFlag_ = 1;
    auto buttons = foldingButtons();
    for (int k = 1; k <= buttonCount_; ++k) {
        engine::MenuItemImage* button = buttons[static_cast<std::size_t>(k - 1)];
        button->stopAllActions();
        // An interrupted press effect can leave the button scaled, and the bounding box below
        // would then give the wrong height.
        button->setScale(1);
        // Home rests at the gear's place while folded, so the column drops from under the gear.
        const float height = button->getBoundingBox().size.height;
        const engine::Vec2 target{home_->getPositionX(), home_->getPositionY() - height * static_cast<float>(k)};
        // The button becomes visible as the move begins. With 100 high buttons and home at y 1180,
        // the targets are 1080, 980 and 880.
        button->runAction(act::spawn({act::show(), act::easeBackOut(act::moveTo(kFoldSeconds, target))}));
    }
}

void SettingPanel::foldColumn() {
    openFlag_ = 0;
    for (engine::MenuItemImage* button : foldingButtons()) {
        button->stopAllActions();
        button->setScale(1);
        // Hiding comes after the move, so the button is seen sliding back under the gear before it
        // disappears.
        button->runAction(act::sequence({act::moveTo(kFoldSeconds, gear_->getPosition()), act::hide()}));
    }
}

void SettingPanel::pressHome() {
    // Comes before TapSound; the other way round it would cut off the tap sound too.
    engine::audio().stopAllEffects();
    ScaleInOutEffectOnce(home_.get());
    TapSound();
    // With no popup nothing is added, and only the short lock below takes effect.
    if (engine::NodePtr popup = createExitPopup()) {
        // The popup is laid out in the activity layer's units, but the panel sits low by its
        // own drop: cancelled here, or the buttons fall below the screen on tall phones.
        popup->setPosition({0, -getPositionY()});
        addChild(popup, kExitPopupZ, kExitPopupTag);
    }
    // Keeps the panel busy, which is what blocks its buttons while the popup opens.
    runAction(act::sequence({act::delay(kHomeLockSeconds), act::callFunc([] {})}));
}

void SettingPanel::pressSound() {
    ScaleInOutEffectOnce(sound_.get());
    TapSound();
    engine::AudioEngine& audio = engine::audio();
    // The flag, the volume and the picture change together in each branch; setSettingPanel relies
    // on the flag when a later panel is built.
    if (music) {
        music = false;
        audio.setBackgroundMusicVolume(kMutedMusicVolume);
        sound_->setNormalImage(kSoundOffImage);
    } else {
        music = true;
        audio.setBackgroundMusicVolume(BgVolume);
        sound_->setNormalImage(kSoundOnImage);
    }
}

void SettingPanel::pressNext() {
    // Nothing turns them back on: the panel leaves with the scene.
    DisabledPanel();
    // A timer left by an earlier gear press would otherwise enable the buttons again during the 1
    // s before the scene changes.
    unschedule(kReenableKey);
    TapSound();
    runAction(act::sequence({
        act::delay(kNextDelaySeconds),
        act::callFunc([] {
            // The scene is created only when the delay ends, and a null result leaves the current
            // scene running.
            if (engine::ScenePtr loading = createLoadingScreen()) engine::Director::instance().replaceScene(loading);
        }),
    }));
}

// Drops the column with gaps and reveals the next button. Unlike unfoldColumn, it leaves openFlag_
// and the visibility of the column as they were.
void SettingPanel::OpenSettingPanel() {
    lockForOneSecond();
    auto buttons = foldingButtons();
    for (int k = 1; k <= buttonCount_; ++k) {
        engine::MenuItemImage* button = buttons[static_cast<std::size_t>(k - 1)];
        button->stopAllActions();
        const float kf = static_cast<float>(k);
        const float height = button->getBoundingBox().size.height;
        // The gap grows with the row: for 100 high buttons and home at y 1180, the targets are
        // 1070, 960 and 850.
        const engine::Vec2 target{home_->getPositionX(),
                                  home_->getPositionY() - (height * kf + kOpenedColumnGap * kf)};
        // Visibility stays: a folded column moves while hidden.
        button->runAction(act::easeBackOut(act::moveTo(kFoldSeconds, target)));
    }
    next_->setVisible(true);
    ScaleInOutEffect(next_.get());
}

void SettingPanel::lockForOneSecond() {
    DisabledPanel();
    // Cancelling the old timer restarts the full second. If a second lock comes 0.4 s after the
    // first, the buttons return at 1.4 s, not at 1.0 s.
    unschedule(kReenableKey);
    scheduleOnce(kReenableKey, kLockSeconds, [this](float) { EnabledPanel(); });
}

void SettingPanel::EnabledPanel() {
    for (engine::MenuItemImage* button : {gear_.get(), home_.get(), sound_.get(), moreApps_.get(), next_.get()})
        button->setEnabled(true);
}

void SettingPanel::DisabledPanel() {
    for (engine::MenuItemImage* button : {gear_.get(), home_.get(), sound_.get(), moreApps_.get(), next_.get()})
        button->setEnabled(false);
}

// Switches the menu as a whole, so each button keeps its own visible or hidden state for when the
// menu returns.
void SettingPanel::ShowSettingPanel() { menu_->setVisible(true); }
void SettingPanel::HideSettingPanel() { menu_->setVisible(false); }
