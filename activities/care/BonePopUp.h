#pragma once
// The bone puzzle over the doctor's room: three pieces dragged onto their silhouettes
// on an x-ray board, in any order. Two seconds after the third the popup hands back to
// the doctor (the hand-back the doctor gave when it opened it), which closes it and
// ends the level.

#include <array>

#include "core/activity/ActivityPopup.h"
#include "engine/nodes/Sprite.h"

class BonePopUp : public ActivityPopup {
public:
    BonePopUp();
    bool init() override;
    const char* kindName() const override { return "BonePopUp"; }

    // Puts a held piece back on its slot (the skeleton's drag tool is not used here:
    // the pieces themselves move).
    void toolTouchEnd();

    engine::Sprite* backdrop() const { return backdrop_; }
    engine::Sprite* piece(int index) const { return pieces_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* silhouette(int index) const { return silhouettes_.at(static_cast<std::size_t>(index)); }
    bool isPieceHeld() const { return pieceHeld_; }
    int heldPiece() const { return heldPiece_; }

protected:
    bool touchBegan(engine::Vec2 point) override;
    void touchMoved(engine::Vec2 point) override;
    void touchEnded(engine::Vec2 point) override;

private:
    void fill(int index);
    void showTapHandAt(engine::Vec2 slot);

    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* bottomPanel_ = nullptr;
    std::array<engine::Sprite*, 3> pieces_{};
    std::array<engine::Sprite*, 3> silhouettes_{};
    int heldPiece_ = -1;
    bool pieceHeld_ = false;
};
