#include "engine/widgets/Label.h"

#include "engine/render/DrawList.h"
#include "engine/render/FontRasterizer.h"
#include "engine/widgets/ImageCommand.h"

namespace engine {

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    auto label = makeNode<Label>();
    label->text_ = text;
    label->setFont(fontFile, fontSize);
    return label;
}

std::shared_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                                   float fontSize) {
    auto label = makeNode<Label>();
    label->text_ = text;
    label->systemFont_ = true;
    label->setFont(fontName, fontSize);
    return label;
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Label::setString(const std::string& text) {
    // The game sets the same percentage text every step; re-rendering it would be waste.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFont(const std::string& fontName, float fontSize) {
    style_.fontName = fontName;
    style_.pixelSize = fontSize;
    relayout();
}

void Label::setColor(Color3B color) {
    Node::setColor(color);
    if (style_.fill == color) return;
    style_.fill = color;
    // The colour is baked into the image; the size does not change.
    image_.reset();
}

void Label::enableOutline(Color3B color, float width) {
    style_.outlineColour = color;
    style_.outlineWidth = width < 0 ? 0 : width;
    relayout();
}

void Label::relayout() {
    image_.reset();
    // A missing font measures 0 x 0; the rasterizer logs it once by name.
    TextMetrics metrics = FontRasterizer::shared().measure(text_, style_);
    setContentSize({static_cast<float>(metrics.width), static_cast<float>(metrics.height)});
}

void Label::draw(DrawList& list, const AffineTransform& world) const {
    Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0 || getOpacity() == 0) return;
    if (!image_) image_ = std::make_shared<const Image>(FontRasterizer::shared().render(text_, style_));
    if (image_->empty()) return;
    DrawCommand command = imageCommand(*this, image_, world, list);
    // The fill colour is already in the image; tinting again would darken the outline.
    command.tint = Color3B::white();
    list.add(std::move(command));
}

}  // namespace engine
