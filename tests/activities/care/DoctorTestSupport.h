#pragma once
// Boots the game headless on a tall phone (HeightAdjust 182) with level 7 set and runs
// the doctor's room. Fingers go through the real input path, one move per tick.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/care/BonePopUp.h"
#include "activities/care/DoctorCare.h"
#include "activities/care/EyeDropPopup.h"
#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/activities/ActivitySceneTest.h"

class DoctorTest : public ActivitySceneTest<DoctorCare, 7> {
protected:
    // Bursts take the level's own particle file, so the level is 7.
    void SetUp() override {
        ActivitySceneTest::SetUp();
        doctor = scene;
    }
    void waitListening(double limit = 4) {
        ASSERT_TRUE(harness->waitUntil([&] { return listening(); }, limit));
    }
    bool listening() const { return doctor->isTakingTouches(); }

    // Lights tool k on its page, as the tools before it would have left it, and waits for touch.
    void lightTool(int tool) {
        doctor->setpanel(tool / doctor_layout::kToolsPerPage);
        doctor->thumbnail(tool / doctor_layout::kToolsPerPage * doctor_layout::kToolsPerPage)->setOpacity(150);
        doctor->thumbnail(tool)->setOpacity(255);
        waitListening();
    }

    engine::Node* copy() const {
        for (const auto& child : doctor->getChildren())
            if (child->getLocalZOrder() == doctor_layout::kCopyZ) return child.get();
        return nullptr;
    }
    void pick(int tool) { harness->touchDown(centreOf(doctor->thumbnail(tool))); }
    // Picks tool k and makes one move to a layer point, the finger left down.
    void hit(int tool, engine::Vec2 layerPoint) {
        pick(tool);
        ASSERT_NE(copy(), nullptr) << "tool " << tool << " was not picked";
        moveTo(world(layerPoint));
    }

    bool playing(const std::string& file) const { return harness->audio().isEffectPlaying(lastIdOf(file)); }
    std::vector<engine::ParticleSystem*> particlesOn(const engine::Node* parent) const {
        std::vector<engine::ParticleSystem*> found;
        for (const auto& child : parent->getChildren())
            if (auto* system = dynamic_cast<engine::ParticleSystem*>(child.get())) found.push_back(system);
        return found;
    }
    int childrenTagged(int tag) const {
        int count = 0;
        for (const auto& child : doctor->getChildren()) count += child->getTag() == tag;
        return count;
    }

    // Opens a popup as the dropper (item 5) and the x-ray (item 11) do.
    template <typename Popup>
    Popup* openPopup(int item) {
        std::shared_ptr<Popup> popup = engine::makeNode<Popup>();
        doctor->openPopup(popup, item);
        return popup.get();
    }

    DoctorCare* doctor = nullptr;
};
