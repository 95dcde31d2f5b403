#include "testkit/SceneName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"

namespace testkit {

std::string nodeClassName(const engine::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status),
                                                 std::free);
    std::string name = status == 0 && plain ? std::string(plain.get()) : std::string(typeid(node).name());
    // Scenes are named by their class alone, whatever namespace holds it.
    if (auto last = name.rfind("::"); last != std::string::npos) name.erase(0, last + 2);
    return name;
}

std::string sceneName(const engine::Scene* scene) {
    if (!scene) return "none";
    // A scene is a plain Scene wrapped round one game layer; that layer's class names it.
    if (scene->getChildren().empty()) return nodeClassName(*scene);
    const engine::Node& layer = *scene->getChildren().front();
    // Stand-ins carry the name of the scene they stand for.
    if (std::string(layer.kindName()) == "StandInScene") return standInName(layer.getName());
    return nodeClassName(layer);
}

std::string runningSceneName() { return sceneName(engine::Director::instance().getRunningScene()); }

std::string standInName(const std::string& scene) { return scene + " (stand-in)"; }

bool isSceneOrStandIn(const std::string& running, const std::string& scene) {
    return running == scene || running == standInName(scene);
}

std::string withoutStandInMark(const std::string& running) {
    const std::string mark = standInName("");
    if (running.size() > mark.size() && running.compare(running.size() - mark.size(), mark.size(), mark) == 0)
        return running.substr(0, running.size() - mark.size());
    return running;
}

bool isRunning(const std::string& scene) { return isSceneOrStandIn(runningSceneName(), scene); }

}  // namespace testkit
