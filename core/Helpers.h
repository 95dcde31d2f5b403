#pragma once
// Every shared helper the scenes use, in one include.

#include "core/EffectHelpers.h"
#include "core/LabelHelpers.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
