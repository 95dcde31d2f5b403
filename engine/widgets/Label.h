#pragma once
// A line (or lines, split at '\n') of text drawn with a TrueType font: a font
// file found like any asset ("arial.ttf") or a system font name ("Arial"). The
// content size is the rendered text's size and follows every change. A font that
// cannot be found draws nothing and leaves the label 0 x 0 (logged once).
//
// The node colour is the text's fill colour; the outline keeps its own colour.

#include <memory>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Image.h"
#include "engine/render/TextStyle.h"

namespace engine {

class Label : public Node {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Center, Bottom };

    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                                float fontSize);
    static std::shared_ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName,
                                                       float fontSize);

    bool init() override;
    const char* kindName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFont(const std::string& fontName, float fontSize);
    const std::string& getFontName() const { return style_.fontName; }
    float getFontSize() const { return style_.pixelSize; }
    bool isSystemFont() const { return systemFont_; }

    void setColor(Color3B color) override;
    void setTextColor(Color3B color) { setColor(color); }
    // Width in pixels outside the glyphs; 0 removes the outline.
    void enableOutline(Color3B color, float width);
    void disableOutline() { enableOutline(style_.outlineColour, 0); }
    Color3B getOutlineColor() const { return style_.outlineColour; }
    float getOutlineWidth() const { return style_.outlineWidth; }

    // Stored for the game's sake: a label has no fixed dimensions, so its box is its text.
    void setHorizontalAlignment(HorizontalAlignment alignment) { horizontalAlignment_ = alignment; }
    HorizontalAlignment getHorizontalAlignment() const { return horizontalAlignment_; }
    void setVerticalAlignment(VerticalAlignment alignment) { verticalAlignment_ = alignment; }
    VerticalAlignment getVerticalAlignment() const { return verticalAlignment_; }

    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    // Measures the text again and drops the cached image.
    void relayout();

    std::string text_;
    TextStyle style_;
    bool systemFont_ = false;
    HorizontalAlignment horizontalAlignment_ = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Top;
    // Rendered on first draw after a change, then reused frame after frame.
    mutable std::shared_ptr<const Image> image_;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace engine
