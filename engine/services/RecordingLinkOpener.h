#pragma once
// A link opener for tests: keeps every URL it was asked to open, in order.

#include <string>
#include <vector>

#include "engine/services/LinkOpener.h"

namespace engine {

class RecordingLinkOpener : public LinkOpener {
public:
    void open(const std::string& url) override;
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    void clear() { openedLinks_.clear(); }

private:
    std::vector<std::string> openedLinks_;
};

}  // namespace engine
