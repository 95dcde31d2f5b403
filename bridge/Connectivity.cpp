/*
 * Asks the host's connectivity class for a flag and passes an unanswered query on as empty.
 */
#include "bridge/Connectivity.h"

#include "bridge/HostCalls.h"
#include "bridge/HostClassPaths.h"

namespace bridge {

std::optional<bool> isConnectedToInternet() {
    return callHostFlag(hostClassPaths().connectivity, "isConnectedToInternet", "()Z");
}

}  // namespace bridge
