/*
 * Pairs each show call with a hide, so the placements trade places.
 */
#include "menus/AdPlacement.h"

#include "bridge/BridgeClass.h"

void showTopBannerInsteadOfBox() {
    BridgeClass::Show_Top_Banner_Ad();
    BridgeClass::Hide_Box_Ad();
}

void showBoxInsteadOfBanner() {
    BridgeClass::Hide_Banner_Ad();
    BridgeClass::Show_Box_Ad();
}
