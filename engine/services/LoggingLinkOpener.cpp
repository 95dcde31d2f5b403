/*
 * Logs the link as a printf argument, so percent signs in it print unchanged.
 */
#include "engine/services/LoggingLinkOpener.h"

#include "engine/services/Log.h"

namespace engine {

void LoggingLinkOpener::open(const std::string& url) { log("open link: %s", url.c_str()); }

}  // namespace engine
