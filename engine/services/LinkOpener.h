#pragma once
// Opens a web link outside the game (the host's browser, or a log line on desktop).

#include <string>

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const std::string& url) = 0;
};

}  // namespace engine
