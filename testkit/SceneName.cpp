#include "testkit/SceneName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"

namespace testkit {

namespace {

std::string className(const engine::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status),
                                                 std::free);
    std::string name = status == 0 && plain ? std::string(plain.get()) : std::string(typeid(node).name());
    // Scenes are named by their class alone, whatever namespace holds it.
    if (auto last = name.rfind("::"); last != std::string::npos) name.erase(0, last + 2);
    return name;
}

}  // namespace

std::string sceneName(const engine::Scene* scene) {
    if (!scene) return "none";
    // A scene is a plain Scene wrapped round one game layer; that layer's class names it.
    if (scene->getChildren().empty()) return className(*scene);
    const engine::Node& layer = *scene->getChildren().front();
    // Stand-ins carry the name of the scene they stand for.
    if (std::string(layer.kindName()) == "StandInScene") return layer.getName() + " (stand-in)";
    return className(layer);
}

std::string runningSceneName() { return sceneName(engine::Director::instance().getRunningScene()); }

}  // namespace testkit
