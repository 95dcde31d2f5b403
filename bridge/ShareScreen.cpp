#include <string>

#include "bridge/HostCalls.h"
#include "bridge/HostClassPaths.h"
#include "bridge/demoClass.h"
#include "engine/render/PngCodec.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace {

// The host looks for this bare name in the app's writable folder.
constexpr const char* screenshotName = "Image_Save.png";

demoClass::ScreenCapture& screenCapture() {
    static demoClass::ScreenCapture capture;
    return capture;
}

}  // namespace

void demoClass::setScreenCapture(ScreenCapture capture) { screenCapture() = std::move(capture); }

void demoClass::ShareScreen() {
    if (!screenCapture()) {
        engine::log("ShareScreen: no screen capture installed, nothing shared");
        return;
    }
    std::optional<engine::Image> picture = screenCapture()();
    if (!picture || picture->empty()) {
        engine::log("ShareScreen: the scene could not be drawn, nothing shared");
        return;
    }
    // Written beside and renamed over the old file, so the host never shares half a
    // picture; a failed save must not share the previous one either.
    std::string path = engine::files().writablePath() + screenshotName;
    if (!engine::PngCodec::writeFile(*picture, path, engine::PngCodec::Channels::Rgb)) {
        engine::log("ShareScreen: %s not saved, nothing shared", path.c_str());
        return;
    }
    bridge::callHostVoid(AppActivityClassName, "ShareDialog", "(Ljava/lang/String;)V", {std::string(screenshotName)});
}
