#pragma once
// Where the home screen's channel button leads. The shell sets it from its own
// configuration before start-up (the desktop from "channel = URL" in its host
// file); while it is empty the button opens nothing.

#include <string>

void setChannelLink(std::string link);
const std::string& channelLink();
