/*
 * Fills an image draw command from the node's size, colour and opacity and the list's current
 * global Z. Callers add it themselves and may first override fields.
 */
#include "engine/widgets/ImageCommand.h"

#include "engine/nodes/Node.h"

namespace engine {

DrawCommand imageCommand(const Node& node, std::shared_ptr<const Image> image, const AffineTransform& world,
                         const DrawList& list) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Image;
    command.image = std::move(image);
    command.size = node.getContentSize();
    command.transform = world;
    command.tint = node.getColor();
    command.opacity = node.getOpacity();
    command.globalZ = list.currentGlobalZ;
    return command;
}

}  // namespace engine
