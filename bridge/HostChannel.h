#pragma once
// The one seam between the game and its host: call a static host method by class
// path, method name and JNI signature, and get back nothing, a text, a flag, or
// "not found". The phone, the desktop and tests each install their own channel.

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace bridge {

using HostArgument = std::variant<int, std::string>;

struct HostCall {
    std::string classPath;  // JNI form, "com/tumbleford/host/AppActivity"
    std::string method;
    std::string signature;  // JNI form, "(I)Ljava/lang/String;"
    std::vector<HostArgument> arguments;

    bool operator==(const HostCall&) const = default;
};

struct HostNotFound {
    bool operator==(const HostNotFound&) const = default;
};
struct HostNoValue {
    bool operator==(const HostNoValue&) const = default;
};
// A missing class or method, a mismatched signature and a host method that threw
// all read as HostNotFound: the caller then falls back to its safe default.
using HostResult = std::variant<HostNotFound, HostNoValue, std::string, bool>;

class HostChannel {
public:
    virtual ~HostChannel() = default;
    // May be called from any thread; implementations guard their own state.
    virtual HostResult callStatic(const HostCall& call) = 0;
};

// The process-wide channel. Installing null puts back the default, on which every
// method is "not found" (a machine with no host).
void setHostChannel(std::shared_ptr<HostChannel> channel);
std::shared_ptr<HostChannel> hostChannel();

// "com/x/Activity.vibrate(I)V 7" style text for logs and test messages.
std::string describeHostCall(const HostCall& call);

}  // namespace bridge
