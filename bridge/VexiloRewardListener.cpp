/*
 * Holds the single listener pointer that Vexilo sets and clears.
 */
#include "bridge/VexiloRewardListener.h"

VexiloRewardListener* vexiloRewardListener = nullptr;
