#pragma once
// The splash, first scene of every run: fills its bar while the host prepares
// consent and an interstitial, tells analytics whether the ad came in time, asks
// for the app-open ad and fades to the home screen.

#include <memory>

#include "engine/input/Listeners.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ProgressBar.h"

class First_Screen : public engine::Layer {
public:
    static engine::ScenePtr createScene();

    bool init() override;
    const char* kindName() const override { return "First_Screen"; }

    // Two seconds after construction: starts the bar step and the ad check.
    void Enter_Effect();
    // One bar step: a percent more, unless consent is awaited on a connected device.
    void progress_done(float dt);
    // Once the interstitial is loaded, the rest of the bar fills quickly.
    void AdLoad(float dt);
    // Fades to the home screen in 1 s.
    void MainScreen_Scene();

    // How long the bar may wait for consent on a connected device before it
    // carries on as if offline. A host that never says yes must not keep the child here.
    static constexpr double kDefaultConsentHoldSeconds = 60;
    static void setConsentHoldLimit(double seconds);
    static double consentHoldLimit();

    int stepCount() const { return stepCounter_; }
    bool adReady() const { return adReady_; }
    double consentHeldSeconds() const { return heldSeconds_; }

private:
    void scheduleBarStep(double interval);
    // Asks for consent and, without it, whether the device is connected.
    bool waitsForConsent();
    void finish();

    engine::Label* percentage_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    int stepCounter_ = 0;
    bool adReady_ = false;
    double stepInterval_ = 0;
    bool heldBefore_ = false;
    double heldSeconds_ = 0;
    engine::Vec2 lastTouchPoint_;
    std::shared_ptr<engine::MultiTouchListener> touches_;
};
