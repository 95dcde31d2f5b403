/*
 * Declares the bath scene as one activity layer with two halves: a decorating half driven by
 * buttons and strips, and a washing half driven by dragged tools. Button events arrive at the two
 * thumb callbacks, plain touches at touchBegan, and tool drags at the onTool overrides, which
 * receive the dragged copy by reference. The halves share the node pointers below and a few
 * progress fields, such as decorated_, selectedCategory_ and selectedTool_. Positions, tool order,
 * palettes and timings come from bath4_layout, so a change to a table there can require a change
 * to an array size here.
 */
#pragma once
// Level 5 ends in the bath. First the bathroom is decorated from a panel of four
// categories (tub style, tub colour, two decorations), then the tub fills, the
// character gets in, and a tool panel offers in turn a bath product, a bath liquid,
// shampoo, shower, shampoo, shower and the towel. The towel ends the level.

#include <array>
#include <vector>

#include "activities/home/BathCharacter.h"
#include "activities/home/BathViewPart4Layout.h"
#include "core/activity/ActivityLayer.h"
#include "core/activity/ThumbStrips.h"
#include "engine/nodes/Layer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"

class BathViewPart4 : public ActivityLayer {
public:
    // Gives callers a scene already wrapped around this layer, so they need not build the layer
    // themselves.
    static engine::ScenePtr createScene() { return sceneWith<BathViewPart4>(); }

    BathViewPart4();
    bool init() override;
    void onExit() override;
    const char* kindName() const override { return "BathViewPart4"; }

    // Shows one tool group (0 products, 1 liquids button, shampoos, shower and towel, 2 liquids).
    void setpanel(int group);
    // The category buttons and the item buttons have separate callbacks. Both get the sender as a
    // plain Node, so a handler has to work out from the node which button was pressed.
    void TouchEvent_MainThumb(engine::Node* sender, engine::Button::TouchEventType type);
    void TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type);

    // Read-back for tests and bots.
    engine::Sprite* tool(int index) const { return tools().thumbnail(index); }
    // The getters from here on hand out the stored pointer as it is. Those pointers start as null,
    // so a test that reads one before its sprite has been made gets null, and the caller must not
    // delete what it receives.
    engine::Sprite* background() const { return background_; }
    engine::Sprite* tab() const { return tab_; }
    engine::Sprite* tubBack() const { return tubBack_; }
    engine::Sprite* tubFront() const { return tubFront_; }
    engine::Sprite* colourCounter() const { return colourCounter_; }
    engine::Sprite* tubWater() const { return tubWater_; }
    engine::Sprite* productSpot() const { return productSpot_; }
    engine::Sprite* categoryPanel() const { return categoryPanel_; }
    engine::Sprite* itemPanel() const { return itemPanel_; }
    engine::Sprite* decoration3() const { return decoration3_; }
    engine::Sprite* decoration4() const { return decoration4_; }
    engine::Sprite* doneButton() const { return done_; }
    engine::ScrollView* itemStrip(int category) const { return strips_.itemStrip(category); }
    engine::Button* categoryButton(int category) const { return strips_.categoryButton(category); }
    const std::vector<engine::Button*>& itemButtons(int category) const { return strips_.itemButtons(category); }
    engine::Layer* characterLayer() const { return characterLayer_; }
    const BathCharacter& character() const { return character_; }
    engine::Sprite* dirt1() const { return dirt1_; }
    engine::Sprite* dirt2() const { return dirt2_; }
    engine::Sprite* hitSprite() const { return hitSprite_; }
    engine::Layer* panelLayer() const { return panelLayer_; }
    engine::Sprite* toolPanel() const { return toolPanel_; }
    // The index counts from 0, so 0 to 16 are valid here and 0 to 26 for hairBubble and drip. A
    // negative index turns into a huge size_t in the cast, so at() throws std::out_of_range for it
    // just as it does for 17.
    engine::Sprite* tubBubble(int index) const { return tubFoam_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* hairBubble(int index) const { return hairFoam_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* drip(int index) const { return drips_.at(static_cast<std::size_t>(index)); }
    bool isDecorated() const { return decorated_; }
    int selectedCategory() const { return selectedCategory_; }

protected:
    bool touchBegan(engine::Vec2 point) override;
    // The copy is the sprite under the finger, not the thumbnail in the panel; tool(index) gives
    // the thumbnail.
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolTapped(int index) override;
    void onToolMoved(int index, engine::Sprite& copy) override;

private:
    void addTub();
    void addDecorationPanels();
    void addCharacter();
    void createPanel();
    void addFoamAndDrips();

    void ShowArrowHint(int index);
    // With the defaults the hand is unrotated and has no delay; the tab hint's layout values
    // include an angle of 60 and a delay of 0.5 s.
    void handAt(engine::Vec2 point, float angle = 0, Seconds delay = 0);
    void handOverTool(int index);

    // The touch checks, in order.
    void tapTab(engine::Vec2 point);
    void tapDone(engine::Vec2 point);
    void tapCharacter(engine::Vec2 point);
    void tubFilled();
    void characterArrives();

    void advanceTubColour();
    void openCategory(int category);
    void applyItem(engine::Button& item);

    void placeProduct(engine::Sprite& copy);
    void pourLiquid(engine::Sprite& copy);
    void liquidPoured(engine::Sprite& copy);
    void liquidDone();
    void shampoo(engine::Sprite& copy);
    void rinse(engine::Sprite& copy);
    void dry(engine::Sprite& copy);
    void endBath();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* tubBack_ = nullptr;
    engine::Sprite* colourCounter_ = nullptr;
    engine::Sprite* tubFront_ = nullptr;
    engine::Sprite* tubWater_ = nullptr;
    engine::Sprite* tab_ = nullptr;
    engine::Sprite* productSpot_ = nullptr;
    engine::Sprite* categoryPanel_ = nullptr;
    engine::Sprite* itemPanel_ = nullptr;
    engine::Sprite* decoration3_ = nullptr;
    engine::Sprite* decoration4_ = nullptr;
    engine::Sprite* done_ = nullptr;
    ThumbStrips strips_;
    // Starts at category 1, not at the first one, so code that compares against this field must
    // not take 0 as the initial choice.
    int selectedCategory_ = bath4_layout::TubColour;
    bool decorated_ = false;
    engine::Layer* characterLayer_ = nullptr;
    BathCharacter character_;
    engine::Sprite* dirt1_ = nullptr;
    engine::Sprite* dirt2_ = nullptr;
    engine::Sprite* hitSprite_ = nullptr;
    engine::Layer* panelLayer_ = nullptr;
    engine::Sprite* toolPanel_ = nullptr;
    // Holds 17 pointers, the length of kTubFoam in the layout; change both together.
    std::array<engine::Sprite*, 17> tubFoam_{};
    // Same length as kHairFoam, 27 points, and as drips_ below.
    std::array<engine::Sprite*, 27> hairFoam_{};
    std::array<engine::Sprite*, 27> drips_{};
    engine::ParticleSystem* stream_ = nullptr;
    // No tool has index -1, since tools run from 0 to 15, so it must be tested before being used
    // to index a tool table.
    int selectedTool_ = -1;
};
