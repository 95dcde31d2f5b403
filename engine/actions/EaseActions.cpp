// Easing wrappers: they bend the progress handed to the wrapped action.
#include <cmath>

#include "engine/actions/ActionMemory.h"
#include "engine/actions/Actions.h"

namespace engine::actions {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;

// Hands the curved progress straight to the inner action's update, so results below 0 or above 1
// pass through and the inner action overshoots. Since the curves return exactly 1 at the end, an
// inner action that tests for 1.0 still lands on its exact end value.
class EaseAction : public Action {
public:
    EaseAction(ActionPtr inner, std::function<double(double)> curve)
        : Action(inner->getDuration()), inner_(std::move(inner)), curve_(std::move(curve)) {}
    void onStart() override { inner_->startWithTarget(target_); }
    void update(double t) override { inner_->update(curve_(t)); }

private:
    ActionPtr inner_;
    std::function<double(double)> curve_;
};

}  // namespace

double elasticIn(double t, double period) {
    // The formula alone would give about -0.0005 at 0 with period 0.3. The period is a divisor and
    // must not be 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    double shift = period / 4;
    double u = t - 1;
    return -std::pow(2.0, 10 * u) * std::sin((u - shift) * 2 * kPi / period);
}

double elasticOut(double t, double period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    double shift = period / 4;
    // A decaying wave around 1: with period 0.3, t = 0.15 gives about 1.35.
    return std::pow(2.0, -10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}

double backIn(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Dips below 0 first: t = 0.5 gives about -0.088.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

double backOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    double u = t - 1;
    // backIn mirrored, 1 - backIn(1 - t), so it overshoots instead: t = 0.5 gives about 1.088.
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

ActionPtr easeElasticIn(ActionPtr action, double period) {
    return makeAction<EaseAction>(std::move(action), [period](double t) { return elasticIn(t, period); });
}
ActionPtr easeElasticOut(ActionPtr action, double period) {
    return makeAction<EaseAction>(std::move(action), [period](double t) { return elasticOut(t, period); });
}
ActionPtr easeBackIn(ActionPtr action) { return makeAction<EaseAction>(std::move(action), backIn); }
ActionPtr easeBackOut(ActionPtr action) { return makeAction<EaseAction>(std::move(action), backOut); }

}  // namespace engine::actions
