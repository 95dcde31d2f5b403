#pragma once
// Each JVM host test starts from a clean recorder with the library's own channel
// behind a wrapper that notes every "not found", and ends by checking that the JVM
// saw no JNI misuse and no exception was left pending.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "../support/JvmSession.h"
#include "bridge/HostClassPaths.h"

class MissNotingChannel final : public bridge::HostChannel {
public:
    explicit MissNotingChannel(std::shared_ptr<bridge::HostChannel> inner) : inner_(std::move(inner)) {}
    bridge::HostResult callStatic(const bridge::HostCall& call) override {
        bridge::HostResult result = inner_->callStatic(call);
        if (std::holds_alternative<bridge::HostNotFound>(result)) {
            std::lock_guard lock(mutex_);
            misses_.push_back(bridge::describeHostCall(call));
        }
        return result;
    }
    std::vector<std::string> misses() const {
        std::lock_guard lock(mutex_);
        return misses_;
    }

private:
    std::shared_ptr<bridge::HostChannel> inner_;
    mutable std::mutex mutex_;
    std::vector<std::string> misses_;
};

class JvmHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(jvmtest::env(), nullptr);
        ASSERT_NE(jvmtest::loadedChannel(), nullptr);
        jvmtest::resetRecorder();
        jvmtest::takeJvmOutput();
        channel = std::make_shared<MissNotingChannel>(jvmtest::loadedChannel());
        bridge::setHostChannel(channel);
    }
    void TearDown() override {
        AppActivityClassName = bridge::defaultAppActivityClassPath;
        bridge::hostClassPaths() = bridge::HostClassPaths{};
        bridge::setHostChannel(jvmtest::loadedChannel());
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck()) << "an exception was left pending";
        jvmtest::env()->ExceptionClear();
        EXPECT_EQ(jvmtest::takeJvmOutput().find("WARNING"), std::string::npos) << "checked JNI complained";
    }

    std::shared_ptr<MissNotingChannel> channel;
};
