#pragma once
// The host's second face: sharing a screenshot, store rating, links, the back key,
// rewarded and full-screen ads of the ad activity, and reading earned rewards.
// Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/render/Image.h"

class demoClass {
public:
    // Saves the running scene as "Image_Save.png" in the writable folder, then asks
    // the host to share it. Nothing is shared when the picture could not be saved.
    static void ShareScreen();
    static void openRateGame();
    static void openURL(const std::string& url);
    static void keyBackPressed();
    static void ShowRewardVideo(const std::string& key);
    static void ShowFullScreenAd();
    // The settings-store flag the host sets when a rewarded video ends.
    static bool checkReward(const std::string& key);

    // Draws the running scene into a 768 x 1300 picture, rows top to bottom; empty
    // when it cannot. Installed by the application core.
    using ScreenCapture = std::function<std::optional<engine::Image>()>;
    static void setScreenCapture(ScreenCapture capture);
};
