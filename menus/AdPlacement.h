#pragma once
// The two ad placements the menus switch between: the top banner while the child
// plays or chooses, the rectangle ad over a screen that waits or asks.

// Top banner up, rectangle ad away.
void showTopBannerInsteadOfBox();
// Banner away, rectangle ad up.
void showBoxInsteadOfBanner();
