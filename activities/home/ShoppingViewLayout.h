#pragma once
// Where the shop puts things: two shelf pages, the cart and the shopping list on
// the scene layer, the billing counter far to the right on the shelf layer; the
// marks, timings and sounds of both stages. Design units, before the layer is
// raised by HeightAdjust / 2.5.

#include <array>

#include "core/Seconds.h"
#include "core/activity/Placement.h"
#include "engine/math/Geometry.h"

namespace shopping_layout {

using engine::Vec2;

// --- the scene layer ---
constexpr float kLayerRaiseShare = 1 / 2.5f;   // of HeightAdjust
constexpr float kPanelRaiseShare = 1 / 2.0f;   // of HeightAdjust, on top of the layer's

constexpr Placement kCartBack{"SV_Cart_Cart_Back.png", {325, 308}, 15};
constexpr Placement kCartFront{"SV_Cart_Cart_Front.png", {325, 308}, 40};
// One picture inside the cart per list number 1..5, each over the one before.
constexpr std::array<Placement, 5> kCartContents = {{
    {"SV_Cart_1.png", {421, 339}, 21},
    {"SV_Cart_2.png", {303, 334}, 22},
    {"SV_Cart_3.png", {386, 313}, 23},
    {"SV_Cart_4.png", {359, 341}, 24},
    {"SV_Cart_5.png", {332, 317}, 25},
}};
// A product is judged once its copy's box meets this square around the cart back.
constexpr float kCartSquareSide = 120;

// The shopping list draws above everything else, drag copies and hints included.
constexpr Placement kListPanel{"SV_Thumb_Panle_With_Round.png", {385, 63}, 50};
constexpr int kListZ = 50;
constexpr float kListGlobalZ = 4;
constexpr const char* kListThumbImage = "SV_Thumb_%d.png";
// A ticked entry shows its number twice: "SV_Thumb_11.png".
constexpr const char* kListThumbBoughtImage = "SV_Thumb_%d%d.png";
constexpr std::array<Vec2, 5> kListThumbs = {{{180, 65}, {280, 65}, {383, 65}, {485, 65}, {587, 65}}};
constexpr const char* kTickImage = "SV_Thumb_Right.png";
// The tick's centre from its thumbnail's origin, past half the tick's own size.
constexpr Vec2 kTickPastHalfSize{40, -10};
constexpr Seconds kTickGrowSeconds = 0.3;

constexpr Placement kNextButton{"SV_Next.png", {668, 1137}, 100};
constexpr Placement kPreviousButton{"SV_Preview.png", {468, 1137}, 100};
constexpr int kButtonActive = 255;
constexpr int kButtonInactive = 150;

constexpr int kCopyZ = 100;
constexpr int kHintBankZ = 101;
constexpr int kMainHintZ = 80;
// Hand over the first listed product, then over the cart or the scanner while a product is held.
constexpr Seconds kFirstHandDelaySeconds = 0.5;
constexpr Vec2 kRingOverCart{301, 355};
constexpr Vec2 kRingOverScanner{107, 519};
// Copies ride this far above the finger.
constexpr Vec2 kCopyAboveFinger{0, 50};

constexpr Placement kWrongSign{"wrong_sign.png", {325, 308}, 50};
constexpr Seconds kSignGrowSeconds = 0.2;
constexpr Seconds kSignHoldSeconds = 0.5;
constexpr const char* kRefusedSound = "wrong put 2.mp3";

// --- the shelf layer: page 1 at x 0..768, page 2 at 768..1536 ---
constexpr float kPageWidth = 768;
constexpr Vec2 kTouchLockAt{384, 650};
constexpr std::array<Placement, 2> kPageBackgrounds = {{
    {"SV_BG1.png", {384, 650}, 0},
    {"SV_BG2.png", {1152, 650}, 0},
}};
constexpr std::array<Placement, 2> kShelfFronts = {{
    {"SV_Shop1_Drover.png", {375, 656}, 14},
    {"SV_Shop1_Drover.png", {1143, 656}, 14},
}};
constexpr Seconds kPageSlideSeconds = 0.5;
constexpr Seconds kPageLockSeconds = 0.6;

constexpr int kItemZ = 15;
// Unlisted products keep the engine's default tag.
constexpr int kUnlisted = -1;

struct ShelfItem {
    const char* image;
    Vec2 position;
    int listNumber;
};

// In pick order: where products overlap, the earlier one is taken.
constexpr std::array<ShelfItem, 48> kShelfItems = {{
    {"SV_Use_Shop1Item3.png", {127, 927}, kUnlisted},
    {"SV_Use_Shop1Item3.png", {182, 925}, kUnlisted},
    {"SV_Use_Shop1Item3.png", {232, 926}, kUnlisted},
    {"SV_Use_Shop1Item10.png", {398, 923}, 1},
    {"SV_Use_Shop1Item10.png", {353, 923}, 1},
    {"SV_Use_Shop1Item10.png", {305, 923}, 1},
    {"SV_Use_Shop1Item1.png", {482, 922}, kUnlisted},
    {"SV_Use_Shop1Item1.png", {548, 921}, kUnlisted},
    {"SV_Use_Shop1Item1.png", {631, 922}, kUnlisted},
    {"SV_Use_Shop1Item7.png", {230, 796}, kUnlisted},
    {"SV_Use_Shop1Item7.png", {177, 796}, kUnlisted},
    {"SV_Use_Shop1Item7.png", {130, 796}, kUnlisted},
    {"SV_Use_Shop1Item5.png", {295, 797}, kUnlisted},
    {"SV_Use_Shop1Item5.png", {344, 795}, kUnlisted},
    {"SV_Use_Shop1Item5.png", {389, 794}, kUnlisted},
    {"SV_Use_Shop1Item2.png", {444, 790}, kUnlisted},
    {"SV_Use_Shop1Item2.png", {498, 790}, kUnlisted},
    {"SV_Use_Shop1Item12.png", {593, 791}, kUnlisted},
    {"SV_Use_Shop1Item13.png", {156, 659}, kUnlisted},
    {"SV_Use_Shop1Item13.png", {239, 659}, kUnlisted},
    {"SV_Use_Shop1Item13.png", {199, 648}, kUnlisted},
    {"SV_Use_Shop1Item4.png", {344, 657}, 2},
    {"SV_Use_Shop1Item4.png", {438, 657}, 2},
    {"SV_Use_Shop1Item8.png", {529, 661}, kUnlisted},
    {"SV_Use_Shop1Item8.png", {613, 661}, kUnlisted},
    {"SV_Use_Shop1Item9.png", {163, 540}, kUnlisted},
    {"SV_Use_Shop1Item9.png", {300, 540}, kUnlisted},
    {"SV_Use_Shop1Item6.png", {437, 540}, 3},
    {"SV_Use_Shop1Item6.png", {577, 540}, 3},
    {"SV_Use_Shop2Item1.png", {939, 929}, kUnlisted},
    {"SV_Use_Shop2Item2.png", {1062, 925}, 4},
    {"SV_Use_Shop2Item3.png", {1190, 926}, kUnlisted},
    {"SV_Use_Shop2Item4.png", {1340, 923}, kUnlisted},
    {"SV_Use_Shop2Item5.png", {924, 756}, kUnlisted},
    {"SV_Use_Shop2Item6.png", {1067, 758}, kUnlisted},
    {"SV_Use_Shop2Item7.png", {1213, 771}, kUnlisted},
    {"SV_Use_Shop2Item8.png", {1357, 780}, kUnlisted},
    {"SV_Use_Shop2Item9.png", {918, 659}, kUnlisted},
    {"SV_Use_Shop2Item10.png", {1003, 649}, kUnlisted},
    {"SV_Use_Shop2Item11.png", {1076, 644}, kUnlisted},
    {"SV_Use_Shop2Item12.png", {1170, 660}, kUnlisted},
    {"SV_Use_Shop2Item13.png", {1274, 660}, kUnlisted},
    {"SV_Use_Shop2Item14.png", {1367, 664}, kUnlisted},
    {"SV_Use_Shop2Item15.png", {940, 536}, kUnlisted},
    {"SV_Use_Shop2Item16.png", {1053, 529}, kUnlisted},
    {"SV_Use_Shop2Item17.png", {1159, 541}, kUnlisted},
    {"SV_Use_Shop2Item18.png", {1268, 537}, 5},
    {"SV_Use_Shop2Item19.png", {1382, 541}, kUnlisted},
}};
// The tap hand first shows over the first of the three listed "SV_Use_Shop1Item10.png".
constexpr int kFirstHandItem = 3;

// --- the hand-over to billing, under a full-screen cover ---
constexpr Placement kOverlay{"SV_Transparent.png", {384, 650}, 1000};
constexpr Seconds kOverlayWaitSeconds = 2.0;
constexpr Seconds kOverlayFadeSeconds = 0.6;
constexpr Seconds kToBillingLockSeconds = 4.0;
// Where the list, the page buttons and their ticks are parked once shopping is over.
constexpr Vec2 kParked{100000, 100000};

// --- the billing counter, on the shelf layer at x 6912 and beyond ---
constexpr float kBillingShelfX = -6912;
constexpr Placement kBillingBackground{"SV_BillingBG1.png", {6912, 650}, 0};
constexpr Vec2 kBillingBackgroundAnchor{0, 0.5f};
constexpr Placement kBillingCounter{"SV_BillingBG2.png", {7296, 181}, 0};
constexpr std::array<Placement, 5> kBillingItems = {{
    {"SV_Cart_1.png", {7031, 380}, 15},
    {"SV_Cart_2.png", {6998, 323}, 15},
    {"SV_Cart_3.png", {7102, 342}, 15},
    {"SV_Cart_4.png", {7195, 325}, 15},
    {"SV_Cart_5.png", {7087, 288}, 15},
}};
constexpr Placement kBagBack{"SV_Bag_Back.png", {7329, 524}, 10};
constexpr Placement kBagFront{"SV_Bag_Front.png", {7329, 524}, 10};
constexpr Placement kTill{"SV_Machine.png", {7440, 390}, 10};
constexpr Placement kScanner{"SV_Scanner.png", {7160, 510}, 10};
constexpr Placement kScannerLight{"SV_Scanner_Lidth.png", {7067, 515}, 10};

// --- a scan (scene-layer points) ---
// A copy whose box holds this point is scanned.
constexpr Vec2 kScanPoint{111, 503};
constexpr Seconds kScanLockSeconds = 2.1;
constexpr Vec2 kScanRest{114, 494};
constexpr Seconds kScanSlideSeconds = 0.5;
constexpr Seconds kScanHoldSeconds = 1.0;
constexpr Vec2 kIntoBag{412, 587};
constexpr Seconds kJumpSeconds = 0.6;
constexpr float kJumpHeight = 150;
constexpr float kJumpEndScale = 0.4f;
constexpr Seconds kLightWaitSeconds = 0.5;
constexpr Seconds kLightBlinkSeconds = 0.1;
constexpr int kLightBlinks = 5;

constexpr int kLowestPrice = 8;
constexpr int kHighestPrice = 170;
constexpr const char* kPriceFormat = "$%d";
constexpr const char* kPriceFont = "Arial";
constexpr Vec2 kPriceAt{583, 482};
constexpr float kPriceFontSize = 24;
constexpr int kPriceTag = 10;
constexpr Seconds kPriceShowsAfterSeconds = 1.0;
constexpr Seconds kPriceStaysSeconds = 1.2;
constexpr const char* kScannerSound = "Scanner.mp3";

// --- bursts and the end ---
constexpr int kBurstZ = 1000;
constexpr Seconds kEndAfterSeconds = 4.0;
constexpr Seconds kEndLockSeconds = 4.0;
constexpr int kEndShowerZ = 100;

// A touch that ends this close to where it began is logged.
constexpr float kTapLogDistance = 40;

}  // namespace shopping_layout
