#include "core/ScreenCapture.h"

#include "core/ScreenAdaptation.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SceneRenderer.h"

std::optional<engine::Image> captureRunningScene() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return std::nullopt;
    // One pixel per design unit from the bottom-left corner: on a tall screen the
    // picture is the lowest 1300 units of the screen.
    engine::Framebuffer target(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
    engine::SceneRenderer::renderTree(*scene, target, 1.0f);
    return target.takeImage();
}
