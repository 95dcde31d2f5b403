#pragma once
// Level 5, the drying line: each washed piece onto its outline on the line, then
// the peg onto it; the next piece comes free once the peg is on. After the third
// the scene fades into the bath.

#include <array>

#include "activities/home/BathViewPart3Layout.h"
#include "activities/home/LaundryBasket.h"
#include "core/activity/ActivityLayer.h"

class BathViewPart3 : public ActivityLayer {
public:
    static engine::ScenePtr createScene() { return sceneWith<BathViewPart3>(); }

    BathViewPart3();
    bool init() override;
    const char* kindName() const override { return "BathViewPart3"; }

    // Read-back for tests and bots.
    engine::Sprite* tool(int index) const { return tools().thumbnail(index); }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* line() const { return line_; }
    engine::Sprite* outline(int index) const { return outlines_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* pegBack(int index) const { return pegBacks_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* pegFront(int index) const { return pegFronts_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* pegHand() const { return pegHand_; }

protected:
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;

private:
    void createPanel();
    void ShowArrowHint(int index);
    void hang(int piece);
    void fixPeg(int piece);
    void bringPeg();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* line_ = nullptr;
    LaundryBasket basket_;
    std::array<engine::Sprite*, bath3_layout::kClothCount> outlines_{};
    std::array<engine::Sprite*, bath3_layout::kClothCount> pegBacks_{};
    std::array<engine::Sprite*, bath3_layout::kClothCount> pegFronts_{};
    engine::Sprite* pegHand_ = nullptr;
    int selectedTool_ = -1;
};
