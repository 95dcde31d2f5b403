#pragma once
// What the four bath scenes ask of the skeleton: listener switches, touches from 2 s.

#include "core/activity/ActivitySetup.h"

inline ActivitySetup bathSetup(bool pickLastFirst = false) {
    ActivitySetup setup;
    setup.style = InputStyle::ListenerSwitch;
    setup.pickLastFirst = pickLastFirst;
    return setup;
}
