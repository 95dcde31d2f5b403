#pragma once
// The game's start-up handler: adapts the design size to the screen, sets the
// globals and launch settings, starts the music and runs the splash.

#include "engine/app/Application.h"
#include "engine/math/Geometry.h"

class AppDelegate : public engine::Application {
public:
    // framePixels is the screen used only when no shell has given the engine a view
    // before launch; a view that is already there is kept with its own size.
    explicit AppDelegate(engine::Size framePixels = {768, 1300});

    void initContextAttributes(engine::ContextAttributes& attributes) override;
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops and starts; the music is left alone.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    engine::Size framePixels_;
};
