/*
 * Creates labels from a system font or a TrueType file, then passes both kinds through one shared
 * set-up step, so they differ only in how the font is found.
 */
#include "core/LabelHelpers.h"

namespace {

constexpr int kLabelZOrder = 1;

engine::LabelPtr placed(engine::LabelPtr label, engine::Node* parent, float x, float y, engine::Color3B color,
                        int tag) {
    label->setHorizontalAlignment(engine::Label::HorizontalAlignment::Left);
    label->setVerticalAlignment(engine::Label::VerticalAlignment::Top);
    // The anchor at the middle makes (x, y) the label's centre; the left and top alignment affects
    // only the text inside it.
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(x, y);
    label->setScale(1.0f, 1.0f);
    label->setTag(tag);
    label->setColor(color);
    // With a null parent the label is still set up fully, and the returned pointer is what keeps
    // it alive.
    if (parent) parent->addChild(label, kLabelZOrder);
    return label;
}

}  // namespace

engine::LabelPtr createLabelSystem(engine::Node* parent, const std::string& text, const std::string& fontName,
                                   float x, float y, float fontSize, engine::Color3B color, int tag) {
    return placed(engine::Label::createWithSystemFont(text, fontName, fontSize), parent, x, y, color, tag);
}

engine::LabelPtr createLabel(engine::Node* parent, const std::string& text, const std::string& fontName, float x,
                             float y, float fontSize, engine::Color3B color, int tag) {
    return placed(engine::Label::createWithTTF(text, fontName, fontSize), parent, x, y, color, tag);
}
