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
#include "tests/core/CoreTestSupport.h"

class DoctorTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        testkit::BootOptions options = gameOptions(screenWidth(), screenHeight());
        options.imageSizes = imageSizes();
        harness = std::make_unique<testkit::Harness>(options);
        // Bursts take the level's own particle file.
        WhichLevel = 7;
        prepare();
        engine::Director::instance().replaceScene(DoctorCare::createScene());
        harness->tick();
        doctor = harness->find<DoctorCare>();
        ASSERT_NE(doctor, nullptr);
        started = harness->seconds();
        harness->audio().clearCalls();
    }
    void TearDown() override {
        harness.reset();
        CoreTest::TearDown();
    }
    virtual int screenWidth() const { return 1080; }
    virtual int screenHeight() const { return 2340; }
    // Image sizes a test puts over the manifest's.
    virtual std::vector<std::tuple<std::string, float, float>> imageSizes() const { return {}; }
    // Runs after boot, before the scene is built (scripted random draws).
    virtual void prepare() {}

    // A point of the doctor layer, in world units.
    engine::Vec2 world(engine::Vec2 layerPoint) const { return doctor->convertToWorldSpace(layerPoint); }
    engine::Vec2 centreOf(const engine::Node* node) const { return harness->worldCentre(node); }
    void advanceTo(double sinceStart) {
        harness->waitUntil([&] { return harness->seconds() >= started + sinceStart - 1e-9; }, 200);
    }
    void waitListening(double limit = 4) {
        ASSERT_TRUE(harness->waitUntil([&] { return listening(); }, limit));
    }
    bool listening() const { return doctor->touchListener() && doctor->touchListener()->isEnabled(); }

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
    void moveTo(engine::Vec2 worldPoint) {
        harness->tick();
        harness->touchMove(worldPoint);
    }
    void lift(engine::Vec2 worldPoint) {
        harness->tick();
        harness->touchUp(worldPoint);
    }
    // Picks tool k and makes one move to a layer point, the finger left down.
    void hit(int tool, engine::Vec2 layerPoint) {
        pick(tool);
        ASSERT_NE(copy(), nullptr) << "tool " << tool << " was not picked";
        moveTo(world(layerPoint));
    }

    std::size_t played(const std::string& file) const { return harness->audio().timesPlayed(file); }
    engine::SoundId lastIdOf(const std::string& file) const {
        engine::SoundId id = 0;
        for (const auto& call : harness->audio().calls())
            if (call.kind == engine::RecordingAudio::CallKind::PlayEffect && call.file == file) id = call.id;
        return id;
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

    std::unique_ptr<testkit::Harness> harness;
    DoctorCare* doctor = nullptr;
    double started = 0;
};
