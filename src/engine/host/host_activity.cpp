#include "engine/host/host_activity.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// The one rewarded-video placement: answered with "Video_CallBack" to the ad manager object. The
// other placements (QuickStartAD, ..., the timed AutoAD) are interstitials: shown, never answered,
// so that no answer of theirs can pay the reward of a video request.
constexpr std::string_view kRewardedPlacement = "AddMoneyVideo";
// The coins dialog's own rewarded video, answered to the dialog.
constexpr std::string_view kCoinsDialogVideo = "Video";

// Publisher registrations carry (object name, answer method, value).
constexpr std::array<std::string_view, 4> kRegistrations = {"SetZhuxiao", "SetEmail", "SetMoreGame", "SetPolicy"};

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, const std::string& operation) {
    return std::find(names.begin(), names.end(), operation) != names.end();
}

float checkedDelay(float value, float fallback, const char* what) {
    if (std::isfinite(value) && value >= 0.0f) return value;
    logWarning(std::string("host: ") + what + " must be a finite number of seconds >= 0; using " +
               std::to_string(fallback));
    return fallback;
}

}  // namespace

void HostActivity::answer(const std::string& objectName, const std::string& message, const std::string& value) {
    if (!sink_) {
        logWarning("host: answer " + message + " to " + objectName + " dropped: no answer sink set");
        return;
    }
    // A copy, so a sink that replaces itself while running is not destroyed mid-call.
    AnswerSink sink = sink_;
    sink(objectName, message, value);
}

// --- NoHost ---

bool NoHost::call(const std::string&, const std::vector<std::string>&) {
    if (!announced_) {
        announced_ = true;
        logInfo("host: no host activity; host calls fail and are ignored");
    }
    return false;
}

void NoHost::tick(float) {}

std::optional<std::vector<std::string>> NoHost::installedPackages() { return std::nullopt; }

// --- SimulatedHost ---

SimulatedHost::SimulatedHost(SimulatedHostSettings settings) : settings_(std::move(settings)) {
    const SimulatedHostSettings defaults;
    settings_.videoDelaySeconds = checkedDelay(settings_.videoDelaySeconds, defaults.videoDelaySeconds, "video delay");
    settings_.registrationDelaySeconds =
        checkedDelay(settings_.registrationDelaySeconds, defaults.registrationDelaySeconds, "registration delay");
}

bool SimulatedHost::call(const std::string& operation, const std::vector<std::string>& args) {
    if (isOneOf(kRegistrations, operation)) {
        if (args.size() != 3) {
            logWarning("host: " + operation + " refused: expected 3 arguments (object, method, value), got " +
                       std::to_string(args.size()));
            return false;
        }
        logInfo("host: " + operation);
        schedule(settings_.registrationDelaySeconds, args[0], args[1], settings_.registrationAnswer.value_or(args[2]));
        return true;
    }

    const bool video = operation == kRewardedPlacement || operation == kCoinsDialogVideo;
    if (video && videoShowing()) {
        // A phone plays one video at a time, over the whole screen: a second request made while
        // it plays is refused, so one watched video is answered once.
        logInfo("host: " + operation + " refused: a video is already showing");
        return false;
    }
    logInfo("host: " + operation);
    if (operation == kRewardedPlacement) {
        schedule(settings_.videoDelaySeconds, "ADManager", "Video_CallBack", "", true);
    } else if (operation == kCoinsDialogVideo) {
        schedule(settings_.videoDelaySeconds, settings_.coinsDialogName, "Video_CallBack", "", true);
    }
    // Everything else (the interstitials, ShowAD, ShowCP, CleanPackageData, ...) has no answer.
    return true;
}

bool SimulatedHost::videoShowing() const {
    return std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) { return p.video; });
}

void SimulatedHost::schedule(double delaySeconds, std::string objectName, std::string message, std::string value,
                             bool video) {
    pending_.push_back(
        {now_ + delaySeconds, nextOrder_++, std::move(objectName), std::move(message), std::move(value), video});
}

void SimulatedHost::tick(float unscaledDeltaSeconds) {
    if (!std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds < 0.0f) {
        logWarning("host: tick ignored: bad time step " + std::to_string(unscaledDeltaSeconds));
        return;
    }
    now_ += unscaledDeltaSeconds;

    // Take the due answers out before delivering any: a receiver may call the host again, and
    // what it asks for now is answered on a later tick, never in this loop.
    std::vector<Pending> due;
    auto notDue =
        std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.dueAt <= now_; });
    due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(notDue));
    pending_.erase(pending_.begin(), notDue);
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    for (const Pending& p : due) answer(p.objectName, p.message, p.value);
}

std::optional<std::vector<std::string>> SimulatedHost::installedPackages() { return settings_.installedPackages; }

// --- factory ---

std::unique_ptr<HostActivity> makeHostActivity(std::string_view kind) {
    if (kind == "none") return std::make_unique<NoHost>();
    if (kind == "simulated") return std::make_unique<SimulatedHost>();
    return nullptr;
}

}  // namespace engine
