#pragma once
// The look the splash and the loading screen share: background, caption, bar
// frame, a bar that fills from the left, and a hand over the bar.

#include "engine/nodes/Sprite.h"
#include "engine/widgets/ProgressBar.h"

struct LoadingLayout {
    engine::Sprite* background = nullptr;
    engine::ProgressBar* bar = nullptr;  // starts at 0 %
};

LoadingLayout buildLoadingLayout(engine::Node* layer);
