/*
 * Keeps the link in a function-local static, built on first use and empty until set.
 */
#include "core/ChannelLink.h"

namespace {

std::string& storedLink() {
    static std::string link;
    return link;
}

}  // namespace

void setChannelLink(std::string link) { storedLink() = std::move(link); }

const std::string& channelLink() { return storedLink(); }
