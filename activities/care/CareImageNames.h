#pragma once
// Image names with numbers in them ("DC_Ch%d_Part%d.png"), as the doctor's scenes build them.

#include <cstdio>
#include <string>

namespace care {

inline std::string imageName(const char* pattern, int first) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, first);
    return name;
}

inline std::string imageName(const char* pattern, int first, int second) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, first, second);
    return name;
}

}  // namespace care
