/*
 * Holds the process's one changeable set of Java class paths.
 */
#include "bridge/HostClassPaths.h"

std::string AppActivityClassName = bridge::defaultAppActivityClassPath;

namespace bridge {

HostClassPaths& hostClassPaths() {
    static HostClassPaths paths;
    return paths;
}

}  // namespace bridge
