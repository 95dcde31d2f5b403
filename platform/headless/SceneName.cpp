#include "platform/headless/SceneName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "core/StandInScene.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"

namespace shell {
namespace {

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
    // Game scenes are named by their class alone, whatever namespace holds it.
    if (const auto last = name.rfind("::"); last != std::string::npos) name.erase(0, last + 2);
    return name;
}

}  // namespace

std::string sceneName(const engine::Scene* scene) {
    if (!scene) return "none";
    // Scenes are a plain Scene wrapped round one game layer; that layer's class is the scene's name.
    const engine::Node* layer = scene->getChildren().empty() ? nullptr : scene->getChildren().front().get();
    if (!layer) return className(*scene);
    if (const auto* standIn = dynamic_cast<const StandInScene*>(layer)) return standIn->sceneName() + " (stand-in)";
    return className(*layer);
}

std::string runningSceneName() { return sceneName(engine::Director::instance().getRunningScene()); }

}  // namespace shell
