/*
 * Stands in for the phone host. A call is first stored, then tested against the missing sets and
 * its own signature, and only then answered from the scripted maps. The script setters and the
 * readers take the same mutex as callStatic, so calls may come from one thread while a test
 * inspects them from another. Readers return copies, which later calls do not change. clearCalls
 * empties the record alone; scripted answers and missing marks stay in force.
 */
#include "bridge/RecordingHostChannel.h"

#include <algorithm>

#include "bridge/HostSignature.h"
#include "engine/services/Log.h"

namespace bridge {

HostResult RecordingHostChannel::callStatic(const HostCall& call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    // A missing method is matched by name alone, so it is missing under every class; a missing
    // class takes all its methods with it.
    if (missingClasses_.contains(call.classPath) || missingMethods_.contains(call.method)) return HostNotFound{};

    // The real host would not find a method under a wrong signature either; failing
    // here makes a facade typo show up in every test rather than only on the phone.
    std::optional<HostSignature> signature = parseHostSignature(call.signature);
    // The null test has to come first, since argumentsFit is given the dereferenced signature.
    if (!signature || !argumentsFit(*signature, call.arguments)) {
        engine::log("recording host: %s does not fit its signature", describeHostCall(call).c_str());
        return HostNotFound{};
    }
    // The signature's result kind picks the map: a method scripted with answerText but called with
    // a Bool signature still gives false.
    switch (signature->result) {
        case HostValueKind::Text: {
            auto scripted = texts_.find(call.method);
            return scripted == texts_.end() ? std::string() : scripted->second;
        }
        case HostValueKind::Bool: {
            auto scripted = flags_.find(call.method);
            return scripted != flags_.end() && scripted->second;
        }
        default: return HostNoValue{};
    }
}

void RecordingHostChannel::answerText(const std::string& method, std::string text) {
    std::lock_guard lock(mutex_);
    // Scripting the same method again replaces its earlier answer.
    texts_[method] = std::move(text);
}

void RecordingHostChannel::answerFlag(const std::string& method, bool value) {
    std::lock_guard lock(mutex_);
    flags_[method] = value;
}

void RecordingHostChannel::markMissing(const std::string& method) {
    std::lock_guard lock(mutex_);
    missingMethods_.insert(method);
}

void RecordingHostChannel::markClassMissing(const std::string& classPath) {
    std::lock_guard lock(mutex_);
    missingClasses_.insert(classPath);
}

std::vector<HostCall> RecordingHostChannel::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> RecordingHostChannel::methodNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const HostCall& call : calls_) names.push_back(call.method);
    return names;
}

std::size_t RecordingHostChannel::countOf(const std::string& method) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& call) { return call.method == method; }));
}

void RecordingHostChannel::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace bridge
