/*
 * Clips a node's drawing with a mask by bracketing commands in the draw list: begin mask, the
 * stencil's drawing, end mask, the node's own visit, clear mask. The stencil is held outside the
 * child list, so enter, exit and cleanup are passed on to it by hand.
 */
#include "engine/widgets/ClippingNode.h"

#include "engine/render/DrawList.h"

namespace engine {

std::shared_ptr<ClippingNode> ClippingNode::create(const NodePtr& stencil) {
    auto node = makeNode<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(const NodePtr& stencil) {
    // The old stencil stops running before it is let go. The new one starts now only if this node
    // runs; otherwise onEnter starts it later.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(DrawList& list, const AffineTransform& parentWorld) const {
    if (!isVisible()) return;
    // Without a stencil there is nothing to clip against: draw as a plain node.
    if (!stencil_) {
        Node::visit(list, parentWorld);
        return;
    }
    // Needed for the stencil alone: Node::visit below takes the parent's transform and applies
    // this node's own.
    AffineTransform world = parentWorld * nodeToParentTransform();
    auto maskCommand = [this](DrawCommand::Kind kind) {
        DrawCommand command;
        command.kind = kind;
        command.alphaThreshold = alphaThreshold_;
        command.inverted = inverted_;
        command.globalZ = getGlobalZOrder();
        return command;
    };
    list.add(maskCommand(DrawCommand::Kind::BeginMask));
    stencil_->visit(list, world);
    list.add(maskCommand(DrawCommand::Kind::EndMask));
    Node::visit(list, parentWorld);
    list.add(maskCommand(DrawCommand::Kind::ClearMask));
}

}  // namespace engine
