#pragma once
// A host for tests and bots: remembers every call in order and answers from a
// script. Unscripted texts are "", unscripted flags false; methods or whole
// classes can be marked missing.

#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bridge/HostChannel.h"

namespace bridge {

class RecordingHostChannel final : public HostChannel {
public:
    HostResult callStatic(const HostCall& call) override;

    // Per method name, whatever its class ("CheckConsent" -> "YES").
    void answerText(const std::string& method, std::string text);
    void answerFlag(const std::string& method, bool value);
    void markMissing(const std::string& method);
    void markClassMissing(const std::string& classPath);

    // Missing and mismatched calls are recorded too: a test sees what was tried.
    std::vector<HostCall> calls() const;
    std::vector<std::string> methodNames() const;
    std::size_t countOf(const std::string& method) const;
    void clearCalls();

private:
    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, bool> flags_;
    std::set<std::string> missingMethods_;
    std::set<std::string> missingClasses_;
};

}  // namespace bridge
