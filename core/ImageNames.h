#pragma once
// Image names with numbers in them, as the art is numbered: scenes and bots build
// them the same way.

#include <string>

// pattern takes up to two %d: imageName("DV_SubThumb_%d_%d.png", 3, 7) is "DV_SubThumb_3_7.png".
std::string imageName(const char* pattern, int first, int second = 0);
