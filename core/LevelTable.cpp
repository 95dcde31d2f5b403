#include "core/LevelTable.h"

#include <array>

#include "activities/beauty/Dressup.h"
#include "activities/beauty/SpaView.h"
#include "activities/home/RoomCleaningView.h"
#include "core/StandInScene.h"
#include "menus/First_Screen.h"
#include "menus/LevelScreen.h"

namespace {

// Replace a stand-in with the scene's own createScene (for example &Dressup::createScene)
// once that scene exists.
constexpr SceneFactory kFirstScreen = &First_Screen::createScene;
constexpr SceneFactory kLevelScreen = &LevelScreen::createScene;

const std::array<LevelEntry, 11> kLevels = {{
    {0, "LevelScreen", kLevelScreen},
    {1, "Dressup", &Dressup::createScene},
    {2, "SpaView", &SpaView::createScene},
    {3, "NailSpa", [] { return StandInScene::createScene("NailSpa"); }},
    {4, "ShoppingView", [] { return StandInScene::createScene("ShoppingView"); }},
    {5, "BathViewPart1", [] { return StandInScene::createScene("BathViewPart1"); }},
    {6, "RoomCleaningView", &RoomCleaningView::createScene},
    {7, "DoctorCare", [] { return StandInScene::createScene("DoctorCare"); }},
    {8, "BabySleeping", [] { return StandInScene::createScene("BabySleeping"); }},
    {9, "PlayingToy", [] { return StandInScene::createScene("PlayingToy"); }},
    {10, "ScooterRepair", [] { return StandInScene::createScene("ScooterRepair"); }},
}};

}  // namespace

std::optional<LevelEntry> levelEntry(int level) {
    for (const LevelEntry& entry : kLevels)
        if (entry.level == level) return entry;
    return std::nullopt;
}

engine::ScenePtr createFirstScreen() { return kFirstScreen(); }
engine::ScenePtr createLevelScreen() { return kLevelScreen(); }
