#pragma once
// A log sink that passes every line to another sink and also prints it: the
// headless binary keeps the test kit's record (bots read it) and still shows the log.

#include <memory>

#include "engine/services/Log.h"

namespace shell {

class EchoLogSink final : public engine::LogSink {
public:
    EchoLogSink(std::shared_ptr<engine::LogSink> kept, std::shared_ptr<engine::LogSink> shown)
        : kept_(std::move(kept)), shown_(std::move(shown)) {}
    void write(std::string_view tag, std::string_view line) override {
        kept_->write(tag, line);
        shown_->write(tag, line);
    }

private:
    std::shared_ptr<engine::LogSink> kept_;
    std::shared_ptr<engine::LogSink> shown_;
};

}  // namespace shell
