#pragma once
// The keys the game and its shells speak of.

namespace engine {

enum class KeyCode {
    Unknown,
    Back,  // the phone's back key; Escape on desktop
    Escape,
    Enter,
    Space,
    F12,
    R,
};

}  // namespace engine
