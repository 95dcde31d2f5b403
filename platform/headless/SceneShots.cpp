#include "platform/headless/SceneShots.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/services/Log.h"
#include "platform/headless/FrameFile.h"
#include "testkit/SceneName.h"

namespace shell {
namespace {

// Long enough for a fade in and the scene's opening moves, short enough that a
// scene the bots pass quickly is still caught before it leaves.
constexpr double kSettleSeconds = 1.5;
constexpr const char* kIndexFile = "scenes.tsv";

}  // namespace

struct SceneShots::Watch {
    std::string folder;
    std::weak_ptr<engine::Scene> scene;
    double enteredAt = 0;
    bool taken = true;
    bool finished = false;
    int written = 0;
    int failed = 0;

    void take() {
        taken = true;
        const std::string name = testkit::sceneName(scene.lock().get());
        char number[16];
        std::snprintf(number, sizeof number, "%02d_", written + 1);
        const std::string path = folder + "/" + number + fileNamePart(name) + ".png";
        if (writeCurrentFrame(path)) {
            ++written;
            engine::log("scene shot: %s", path.c_str());
            // File names lose the scene's spelling; the index keeps it for captions.
            std::ofstream index(folder + "/" + kIndexFile, written == 1 ? std::ios::trunc : std::ios::app);
            index << number << fileNamePart(name) << ".png\t" << name << "\n";
        } else {
            ++failed;
        }
    }

    void look() {
        engine::Director& director = engine::Director::instance();
        const engine::ScenePtr running = director.getRunningSceneShared();
        // Compared by owner, so a new scene at a freed scene's address still counts as new.
        const bool same = !scene.owner_before(running) && !running.owner_before(scene);
        if (!same) {
            scene = running;
            enteredAt = director.simulatedSeconds();
            taken = running == nullptr;
        }
        if (taken) return;
        // A pending replacement swaps in later in this same tick: last chance to see this scene.
        if (director.hasPendingScene() || director.simulatedSeconds() - enteredAt >= kSettleSeconds) take();
    }
};

namespace {

// The main-thread queue is drained at the start of every tick, before the scene
// swap, so a task that posts itself again sees each tick without the loop knowing.
void watchNextTick(const std::weak_ptr<SceneShots::Watch>& weak) {
    engine::Director::instance().mainThreadQueue().post([weak] {
        auto watch = weak.lock();
        if (!watch || watch->finished) return;
        watch->look();
        watchNextTick(weak);
    });
}

}  // namespace

SceneShots::SceneShots(std::string folder) : watch_(std::make_shared<Watch>()) {
    watch_->folder = folder.empty() ? "." : std::move(folder);
    watch_->look();
    watchNextTick(watch_);
}

SceneShots::~SceneShots() { finish(); }

int SceneShots::finish() {
    if (!watch_->finished) {
        // Checked against the scene as it is now, in case it changed since the last tick.
        watch_->look();
        if (!watch_->taken) watch_->take();
        watch_->finished = true;
    }
    return watch_->failed;
}

int SceneShots::written() const { return watch_->written; }

std::string fileNamePart(const std::string& sceneName) {
    std::string part;
    for (char c : sceneName) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        if (plain) {
            part += c;
        } else if (!part.empty() && part.back() != '-') {
            part += '-';
        }
    }
    while (!part.empty() && part.back() == '-') part.pop_back();
    return part.empty() ? "scene" : part;
}

}  // namespace shell
