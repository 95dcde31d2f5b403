#pragma once
// Installs a fresh recording host for each test and puts the default back after.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "bridge/HostChannel.h"
#include "bridge/HostClassPaths.h"
#include "bridge/RecordingHostChannel.h"

namespace bridge {
// Readable failure messages for call lists.
inline void PrintTo(const HostCall& call, std::ostream* out) { *out << describeHostCall(call); }
}  // namespace bridge

class RecordingHostTest : public ::testing::Test {
protected:
    void SetUp() override { bridge::setHostChannel(host); }
    void TearDown() override {
        bridge::setHostChannel(nullptr);
        AppActivityClassName = bridge::defaultAppActivityClassPath;
        bridge::hostClassPaths() = bridge::HostClassPaths{};
    }

    std::shared_ptr<bridge::RecordingHostChannel> host = std::make_shared<bridge::RecordingHostChannel>();
};
