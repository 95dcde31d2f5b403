#pragma once
// The name of a running scene as people speak of it: the class of its game layer.

#include <string>

namespace engine {
class Scene;
}

namespace testkit {

// "SpaView", "Loading_Screen", "none" for no scene.
std::string sceneName(const engine::Scene* scene);
std::string runningSceneName();

}  // namespace testkit
