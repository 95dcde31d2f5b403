#pragma once
// The link opener of a shell without a browser: it only logs "open link: <url>".

#include "engine/services/LinkOpener.h"

namespace engine {

class LoggingLinkOpener : public LinkOpener {
public:
    void open(const std::string& url) override;
};

}  // namespace engine
