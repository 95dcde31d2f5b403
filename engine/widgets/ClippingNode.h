#pragma once
// Draws its children only where its stencil node has pixels (alpha above the
// threshold), or, inverted, only where it has none. The stencil is drawn in the
// clipping node's own space and is not one of its children.

#include <memory>

#include "engine/nodes/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create(const NodePtr& stencil = nullptr);

    const char* kindName() const override { return "ClippingNode"; }

    void setStencil(const NodePtr& stencil);
    Node* getStencil() const { return stencil_.get(); }
    // Inverted: the content shows only outside the stencil.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // A stencil pixel counts when its alpha (0..1) is above this; 1, the default,
    // tests no alpha: the stencil's whole rectangle counts.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    // The stencil lives and dies with the node: its actions run while the node runs.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    void visit(DrawList& list, const AffineTransform& parentWorld) const override;

private:
    NodePtr stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

using ClippingNodePtr = std::shared_ptr<ClippingNode>;

}  // namespace engine
