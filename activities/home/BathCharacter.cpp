/*
 * Builds the bath character from loose sprites under a given parent and starts her blink. Two
 * endless fades with opposite phases run on the shut and the open eyes, so one pair shows while
 * the other is hidden. The returned struct only points at sprites that were added to the parent,
 * which lets a scene move the parts or stop the blink later.
 */
#include "activities/home/BathCharacter.h"

#include "core/Globals.h"
#include "core/ImageNames.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"

namespace act = engine::actions;

namespace {

// Rows follow the Part enum, and the image number is the row plus one: Head is row 2 and loads
// Part3.
constexpr std::array<engine::Vec2, BathCharacter::PartCount> kPartPositions = {{
    {272.4f, 346.8f},
    {271.2f, 358.8f},
    {301.2f, 441.6f},
    {219.6f, 441.6f},
    {390, 442.8f},
    {301.2f, 460.8f},
    {304.8f, 481.2f},
}};
constexpr engine::Vec2 kEyeBlinkAt{308, 440};
constexpr double kEyesShutSeconds = 0.2;
constexpr double kEyesOpenSeconds = 3.0;

// Instant fades around the two waits: the shut eyes and the open ones take turns.
engine::ActionPtr blink(bool shutFirst) {
    return act::repeatForever(act::sequence({shutFirst ? act::fadeIn(0) : act::fadeOut(0), act::delay(kEyesShutSeconds),
                                             shutFirst ? act::fadeOut(0) : act::fadeIn(0),
                                             act::delay(kEyesOpenSeconds)}));
}

}  // namespace

BathCharacter addBathCharacter(engine::Node& parent, int partZ) {
    BathCharacter character;
    for (int part = 0; part < BathCharacter::PartCount; ++part)
        character.parts[static_cast<std::size_t>(part)] =
            createSprite(&parent, imageName("BV_Ch%d_Part%d.png", WhichCharacter, part + 1), kPartPositions[static_cast<std::size_t>(part)], partZ).get();
    character.parts[BathCharacter::Head]->setLocalZOrder(partZ - 1);
    character.eyeBlink = createSprite(&parent, imageName("Bath_Eb%d.png", WhichCharacter), kEyeBlinkAt, partZ).get();
    character.eyeBlink->setOpacity(0);
    // Both sequences start in the same call and have equal waits, which keeps the two pairs of
    // eyes in step.
    character.eyeBlink->runAction(blink(true));
    character.parts[BathCharacter::OpenEyes]->setOpacity(0);
    character.parts[BathCharacter::OpenEyes]->runAction(blink(false));
    return character;
}
