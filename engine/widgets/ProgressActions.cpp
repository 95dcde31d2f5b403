#include "engine/widgets/ProgressActions.h"

#include "engine/widgets/ProgressBar.h"

namespace engine::actions {

namespace {

class ProgressFromTo : public Action {
public:
    ProgressFromTo(double duration, float from, float to) : Action(duration), from_(from), to_(to) {}

    void onStart() override { bar_ = dynamic_cast<ProgressBar*>(target_); }
    void update(double t) override {
        if (!bar_) return;
        // The last step writes the target itself, so a fill to 100 reads back exactly 100.
        bar_->setPercentage(t == 1.0 ? to_ : static_cast<float>(from_ + (to_ - from_) * t));
    }

private:
    float from_, to_;
    ProgressBar* bar_ = nullptr;
};

}  // namespace

ActionPtr progressFromTo(double duration, float from, float to) {
    return std::make_shared<ProgressFromTo>(duration, from, to);
}

}  // namespace engine::actions
