#include "platform/headless/FrameFile.h"

#include <filesystem>
#include <system_error>

#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/services/Log.h"

namespace shell {

std::string frameTargetProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Followed through links: a link to a device is the device.
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return "";
    if (error) return error.message();
    if (status.type() == fs::file_type::regular) return "";
    return status.type() == fs::file_type::directory ? "it is a folder" : "it is not a regular file";
}

bool writeFrame(const engine::Image& frame, const std::string& path) {
    if (const std::string problem = frameTargetProblem(path); !problem.empty()) {
        engine::logWarning("screenshot %s not written: %s", path.c_str(), problem.c_str());
        return false;
    }
    if (frame.empty()) {
        engine::log("screenshot %s not written: the frame is empty (no view?)", path.c_str());
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ignored;  // writeFile reports the failure that matters
        std::filesystem::create_directories(folder, ignored);
    }
    // The frame is shown over black on every screen, so alpha adds nothing to the picture.
    return engine::PngCodec::writeFile(frame, path, engine::PngCodec::Channels::Rgb);
}

bool writeCurrentFrame(const std::string& path) { return writeFrame(engine::SceneRenderer::renderFrameImage(), path); }

}  // namespace shell
