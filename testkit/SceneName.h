#pragma once
// The name of a running scene as people speak of it: the class of its game layer.

#include <string>

namespace engine {
class Node;
class Scene;
}

namespace testkit {

// The class of a node, its namespace dropped: "NailSpaPopUp2".
std::string nodeClassName(const engine::Node& node);
// "SpaView", "Loading_Screen", "none" for no scene.
std::string sceneName(const engine::Scene* scene);
std::string runningSceneName();

// How a stand-in for a scene not built yet is named: "NailSpa (stand-in)".
std::string standInName(const std::string& scene);
// Whether a scene name is the named scene, real or its stand-in.
bool isSceneOrStandIn(const std::string& running, const std::string& scene);
// The scene a name speaks of, the stand-in mark dropped: "NailSpa (stand-in)" -> "NailSpa".
std::string withoutStandInMark(const std::string& running);
// Whether the running scene is the named one, real or its stand-in.
bool isRunning(const std::string& scene);

}  // namespace testkit
