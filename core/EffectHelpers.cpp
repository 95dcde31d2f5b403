/*
 * Builds short action sequences and hands them to the node, which plays them over the following
 * frames. Panels and popups share one pattern: wait, start the sound, then move or scale, so sound
 * and motion begin together. Panel sounds are tracked in the global slots SoundEntry and
 * SoundExit, while popup sounds are started and forgotten. None of the helpers stops actions
 * already running on the node.
 */
#include "core/EffectHelpers.h"

#include "core/Globals.h"
#include "core/SoundHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/services/Services.h"

namespace act = engine::actions;

namespace {

constexpr double kPanelMoveSeconds = 0.5;
constexpr double kPopupScaleSeconds = 0.5;
constexpr const char* kPanelComeSound = "panel_come.mp3";
constexpr const char* kPanelGoSound = "pop_up_close.mp3";

// One id per slot, so two panels arriving together never play their sounds over each other.
engine::ActionPtr replaceSoundIn(engine::SoundId& slot, const char* file) {
    // The slot is captured by reference and touched only when the delay has passed, so it must
    // outlive the action; the callers here pass globals.
    return act::callFunc([&slot, file] {
        engine::audio().stopEffect(slot);
        slot = PlaySound(file);
    });
}

engine::ActionPtr playOnce(const char* file) {
    return act::callFunc([file] { PlaySound(file); });
}

}  // namespace

void ScaleInOutEffect(engine::Node* node) {
    if (!node) return;
    // The scales are absolute, so a node that rests at another size ends each round at 1.0.
    node->runAction(act::repeatForever(act::sequence({act::scaleTo(0.5, 1.1f), act::scaleTo(0.5, 1.0f)})));
}

void ScaleInOutEffectOnce(engine::Node* node) {
    if (!node) return;
    node->runAction(act::sequence({act::scaleTo(0.2, 1.1f), act::scaleTo(0.2, 1.0f)}));
}

void TapEffect(engine::Node* node) {
    if (!node) return;
    node->runAction(
        act::easeBackOut(act::sequence({act::scaleTo(0.2, 1.1f, 1.1f), act::scaleTo(0.2, 1.0f, 1.0f)})));
}

void ToolEntry(engine::Node* node, engine::Vec2 target, Seconds delay) {
    if (!node) return;
    node->runAction(act::sequence({act::delay(delay), replaceSoundIn(SoundEntry, kPanelComeSound),
                                   act::easeBackOut(act::moveTo(kPanelMoveSeconds, target))}));
}

void ToolExit(engine::Node* node, engine::Vec2 target, Seconds delay) {
    if (!node) return;
    // Exit has its own slot, so a leaving panel does not cut off the sound of an arriving one.
    node->runAction(act::sequence({act::delay(delay), replaceSoundIn(SoundExit, kPanelGoSound),
                                   act::easeBackIn(act::moveTo(kPanelMoveSeconds, target))}));
}

void PopupOpen(engine::Node* node, engine::Vec2 /*position*/, Seconds delay) {
    if (!node) return;
    node->runAction(
        act::sequence({act::delay(delay), playOnce(kPanelComeSound), act::scaleTo(kPopupScaleSeconds, 1.0f)}));
}

void PopupClose(engine::Node* node, engine::Vec2 /*position*/, Seconds delay) {
    if (!node) return;
    // Removal comes last, otherwise the shrinking would never be seen. After it, the node lives on
    // only if someone else still holds it.
    node->runAction(act::sequence({act::delay(delay), playOnce(kPanelGoSound),
                                   act::scaleTo(kPopupScaleSeconds, 0.0f), act::removeSelf()}));
}
