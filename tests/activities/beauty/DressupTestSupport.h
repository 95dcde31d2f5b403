#pragma once
// Boots the game headless on a tall phone (so HeightAdjust is not 0) and runs the
// dress-up scene; taps go through the real input path at the thumbnails' centres.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/beauty/Dressup.h"
#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "engine/services/Services.h"
#include "tests/activities/ActivitySceneTest.h"

class DressupTest : public ActivitySceneTest<Dressup, 1> {
protected:
    // Tests pick the character or the art first, then start().
    bool entersSceneAtSetUp() const override { return false; }

    // The scene replaces whatever runs and is entered on the next tick.
    Dressup& start() {
        restartScene();
        return *scene;
    }

    // Category index 0..5; the category strip shows all six without scrolling.
    void tapCategory(int category) { harness->tap(harness->worldCentre(scene->categoryButton(category))); }
    // The position-th thumbnail of the shown strip.
    void tapItem(int category, int position) {
        harness->tap(harness->worldCentre(scene->itemButtons(category).at(static_cast<std::size_t>(position))));
    }
    // Lets a strip's peek run out, so its thumbnails stand where a finger expects them.
    void settle() { harness->advance(1.8); }
    void openCategory(int category) {
        tapCategory(category);
        settle();
    }
};

// Runs the scene on a chosen shelf of art: only the named files exist for the
// scene's "is it there?" questions (the manifest still gives every image its size).
class DressupArtTest : public DressupTest {
protected:
    void useArt(const std::vector<std::string>& files) {
        auto shelf = std::make_shared<engine::FileUtils>();
        for (const std::string& file : files) shelf->addVirtualAsset(file);
        engine::services().files = shelf;
    }
};
