#pragma once
// The name a person would give the running scene: its game layer's class name
// ("First_Screen"), for autoplay messages and screenshot files.

#include <string>

namespace engine {
class Scene;
}

namespace shell {

// "none" without a scene; the scene's own class when it holds no layer.
std::string sceneName(const engine::Scene* scene);
std::string runningSceneName();

}  // namespace shell
