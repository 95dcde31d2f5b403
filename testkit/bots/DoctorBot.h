#pragma once
// Level 7: the doctor's twelve tools in their order, the eye drops and the bone puzzle.

#include "testkit/bots/BotContext.h"

namespace testkit {

void playDoctor(BotContext& bot);

}  // namespace testkit
