#pragma once
// The root of a running tree: a container the size of the window.

#include "engine/nodes/Node.h"

namespace engine {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    bool init() override;
    const char* kindName() const override { return "Scene"; }
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace engine
