// Scene: the root of what the director shows, covering the window from its bottom-left corner.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what the director shows. It covers the window: anchor (0, 0), content size the
// director's window size, and its position is its bottom-left corner whatever the anchor, so
// moving the anchor only moves the pivot of its scale and rotation.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
