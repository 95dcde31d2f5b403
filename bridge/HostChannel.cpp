#include "bridge/HostChannel.h"

#include <mutex>

#include "engine/services/Log.h"

namespace bridge {
namespace {

class NoHostChannel final : public HostChannel {
public:
    HostResult callStatic(const HostCall& call) override {
        // The queries repeat every second for ever: one line per method is enough.
        engine::logOnce("no host:" + call.classPath + "." + call.method, "no host: %s not called",
                        describeHostCall(call).c_str());
        return HostNotFound{};
    }
};

std::mutex& slotMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<HostChannel>& slot() {
    static std::shared_ptr<HostChannel> channel = std::make_shared<NoHostChannel>();
    return channel;
}

}  // namespace

void setHostChannel(std::shared_ptr<HostChannel> channel) {
    if (!channel) channel = std::make_shared<NoHostChannel>();
    std::lock_guard lock(slotMutex());
    slot() = std::move(channel);
}

std::shared_ptr<HostChannel> hostChannel() {
    // A copy, so a channel swapped mid-call stays alive until the call returns.
    std::lock_guard lock(slotMutex());
    return slot();
}

std::string describeHostCall(const HostCall& call) {
    std::string text = call.classPath + "." + call.method + call.signature;
    for (const HostArgument& argument : call.arguments) {
        text += ' ';
        if (const int* number = std::get_if<int>(&argument)) {
            text += std::to_string(*number);
        } else {
            text += '"' + std::get<std::string>(argument) + '"';
        }
    }
    return text;
}

}  // namespace bridge
