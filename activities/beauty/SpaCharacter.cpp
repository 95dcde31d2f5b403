/*
 * Builds the layered sprites of the character on a parent node and returns plain pointers to them
 * for the scene to use later. Image names are patterns whose number comes from the current
 * character, checked against the range first. Two opposite blink loops then keep the eyes
 * alternating without further calls from the scene.
 */
#include "activities/beauty/SpaCharacter.h"

#include "core/Globals.h"
#include "core/ImageNames.h"
#include "core/SpriteHelpers.h"
#include "core/activity/Placement.h"
#include "engine/actions/Actions.h"
#include "engine/services/Log.h"

namespace act = engine::actions;

namespace {

constexpr int kCharacterCount = 5;

// The Part enum indexes this table, so the rows must keep its order; the number in the file name
// does not match it, as LeftSide takes Part4.
constexpr std::array<Placement, SpaCharacter::PartCount> kParts = {{
    {"SV_Ch%d_Part1.png", {374, 715}},
    {"SV_Ch%d_Part4.png", {256, 715}},
    {"SV_Ch%d_Part3.png", {533, 721}},
    {"SV_Ch%d_Part2.png", {325, 594}},
    {"SV_Ch%d_Part5.png", {380, 840}},
}};
constexpr Placement kOpenEyes{"SV_Ch%d_Part6.png", {379, 739}};
constexpr double kShutSeconds = 0.2;
constexpr double kOpenSeconds = 3.0;

int characterNumber() {
    if (WhichCharacter >= 1 && WhichCharacter <= kCharacterCount) return WhichCharacter;
    engine::logOnce("spa character", "WhichCharacter %d has no spa images; showing character 1", WhichCharacter);
    return 1;
}

// The eyes swap for 0.2 s, then stay 3 s.
engine::ActionPtr blink(bool shutFirst) {
    // The zero-length fades switch at once. Both eye sprites loop over the same 3.2 s with
    // opposite starts, so one is opaque while the other is clear.
    return act::repeatForever(act::sequence({shutFirst ? act::fadeIn(0) : act::fadeOut(0), act::delay(kShutSeconds),
                                             shutFirst ? act::fadeOut(0) : act::fadeIn(0), act::delay(kOpenSeconds)}));
}

}  // namespace

std::string characterImage(const char* pattern) {
    return imageName(pattern, characterNumber());
}

SpaCharacter addSpaCharacter(engine::Node& parent, engine::Vec2 closedEyesAt, HeadTop headTop,
                             const char* closedEyesImage) {
    SpaCharacter character;
    const auto addPart = [&](int part) {
        const Placement& placement = kParts[static_cast<std::size_t>(part)];
        character.parts[static_cast<std::size_t>(part)] =
            createSprite(&parent, characterImage(placement.image), placement.position).get();
    };
    // The loop stops short of HeadTop, whose place before or after the eyes decides which covers
    // the other.
    for (int part = SpaCharacter::Face; part < SpaCharacter::HeadTop; ++part) addPart(part);
    if (headTop == HeadTop::UnderEyes) addPart(SpaCharacter::HeadTop);
    character.openEyes = createSprite(&parent, characterImage(kOpenEyes.image), kOpenEyes.position).get();
    character.openEyes->setOpacity(0);
    character.openEyes->runAction(blink(false));
    character.closedEyes = createSprite(&parent, characterImage(closedEyesImage), closedEyesAt).get();
    character.closedEyes->setOpacity(0);
    character.closedEyes->runAction(blink(true));
    if (headTop == HeadTop::OverEyes) addPart(SpaCharacter::HeadTop);
    return character;
}
