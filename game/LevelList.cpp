/*
 * Builds the level table, each row tying a level number to a scene name and the function that
 * creates that scene.
 */
#include "game/LevelList.h"

#include "activities/beauty/Dressup.h"
#include "activities/beauty/NailSpa.h"
#include "activities/beauty/PlayingToy.h"
#include "activities/beauty/SpaView.h"
#include "activities/care/BabySleeping.h"
#include "activities/care/DoctorCare.h"
#include "activities/care/ScooterRepair.h"
#include "activities/home/BathViewPart1.h"
#include "activities/home/RoomCleaningView.h"
#include "activities/home/ShoppingView.h"
#include "core/StandInScene.h"
#include "menus/LevelScreen.h"

// Row 0 is the level list itself, the number ExitPopup hands to RedirectView on yes. The numbers
// run from 0 to 10 without a gap, and each row's number equals its index.
std::vector<LevelEntry> gameLevels() {
    return {
        {0, "LevelScreen", &LevelScreen::createScene},
        {1, "Dressup", &Dressup::createScene},
        {2, "SpaView", &SpaView::createScene},
        {3, "NailSpa", &NailSpa::createScene},
        {4, "ShoppingView", &ShoppingView::createScene},
        {5, "BathViewPart1", &BathViewPart1::createScene},
        {6, "RoomCleaningView", &RoomCleaningView::createScene},
        {7, "DoctorCare", &DoctorCare::createScene},
        {8, "BabySleeping", &BabySleeping::createScene},
        {9, "PlayingToy", &PlayingToy::createScene},
        {10, "ScooterRepair", &ScooterRepair::createScene},
    };
}
