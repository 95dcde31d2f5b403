#pragma once
// What the doctor's two popups ask of the skeleton: style A, touch after 2 s, no settings
// panel of their own and no raise (they sit inside the already raised doctor layer).

#include "core/activity/ActivitySetup.h"

namespace care {

inline ActivitySetup doctorPopupSetup() {
    ActivitySetup setup;
    setup.style = InputStyle::ListenerSwitch;
    setup.settingPanel = false;
    setup.raiseByHeightAdjust = false;
    setup.touchRegistrationDelay = 2.0;
    return setup;
}

}  // namespace care
