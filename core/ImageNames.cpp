/*
 * Builds a numbered name in a 160-byte buffer, cutting longer results to 159 characters.
 */
#include "core/ImageNames.h"

#include <cstdio>

std::string imageName(const char* pattern, int first, int second) {
    char name[160];
    std::snprintf(name, sizeof name, pattern, first, second);
    return name;
}
