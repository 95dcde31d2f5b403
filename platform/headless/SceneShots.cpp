#include "platform/headless/SceneShots.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <vector>

#include "core/activity/ActivityPopup.h"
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
// Popups open inside a scene's layer, nested a level or two at most.
constexpr int kPopupDepth = 3;

bool sameNode(const std::weak_ptr<engine::Node>& a, const std::weak_ptr<engine::Node>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The first popup below node that is not among seen.
engine::NodePtr newPopup(const engine::Node& node, const std::vector<std::weak_ptr<engine::Node>>& seen, int depth) {
    if (depth == 0) return nullptr;
    for (const engine::NodePtr& child : node.getChildren()) {
        if (dynamic_cast<const ActivityPopup*>(child.get())) {
            const std::weak_ptr<engine::Node> weak = child;
            bool known = false;
            for (const auto& old : seen) known = known || sameNode(old, weak);
            if (!known) return child;
        }
        if (engine::NodePtr inner = newPopup(*child, seen, depth - 1)) return inner;
    }
    return nullptr;
}

}  // namespace

struct SceneShots::Watch {
    std::string folder;
    std::weak_ptr<engine::Scene> scene;
    double enteredAt = 0;
    // A popup that opened inside the scene gets a picture of its own once it has settled.
    std::weak_ptr<engine::Node> popup;
    double popupSince = 0;
    std::vector<std::weak_ptr<engine::Node>> popupsSeen;
    bool taken = true;
    bool finished = false;
    int written = 0;
    int failed = 0;

    void take() {
        taken = true;
        write(testkit::sceneName(scene.lock().get()));
    }

    void write(const std::string& name) {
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
            popup.reset();
        }
        if (taken) {
            lookForPopup(running);
            return;
        }
        // A pending replacement swaps in later in this same tick: last chance to see this scene.
        if (director.hasPendingScene() || director.simulatedSeconds() - enteredAt >= kSettleSeconds) take();
    }

    void lookForPopup(const engine::ScenePtr& running) {
        if (!running) return;
        const double now = engine::Director::instance().simulatedSeconds();
        engine::NodePtr watched = popup.lock();
        // A popup that closed before it settled gets no picture.
        if (watched && !watched->getParent()) watched = nullptr;
        if (!watched) {
            watched = newPopup(*running, popupsSeen, kPopupDepth);
            if (!watched) return;
            popup = watched;
            popupSince = now;
            popupsSeen.push_back(watched);
        }
        if (now - popupSince < kSettleSeconds) return;
        write(testkit::nodeClassName(*watched));
        popup.reset();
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
