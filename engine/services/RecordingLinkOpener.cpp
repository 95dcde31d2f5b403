/*
 * Appends each URL to a list and opens nothing.
 */
#include "engine/services/RecordingLinkOpener.h"

namespace engine {

void RecordingLinkOpener::open(const std::string& url) { openedLinks_.push_back(url); }

}  // namespace engine
