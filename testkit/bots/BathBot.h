#pragma once
// The level-5 bot: the clothes into the basket, the washing machine, the drying
// line and the bath, then on through the settings panel's next button. It reads
// every position from the live nodes and waits for each lock by trying as a child
// would: a touch that does nothing is lifted and tried again a tick later.

#include "testkit/bots/BotContext.h"

namespace testkit {

// From the laundry basket until the loading screen after the bath runs.
void playBath(BotContext& bot);

// The four scenes on their own, for tests that start in one of them. Each returns
// once the next scene runs.
void playBathPart1(BotContext& bot);
void playBathPart2(BotContext& bot);
void playBathPart3(BotContext& bot);
void playBathPart4(BotContext& bot);

}  // namespace testkit
