#pragma once
// The activity that hosts the game on a phone: ads, rewarded video, publisher pages, account
// actions. The game calls it by operation name with string arguments; the host answers later with
// a named message carrying one string to a named scene object.
//
// On the desktop there is no host (every call fails, which the game expects and ignores), or a
// simulated one that stands in for the phone so the reward flows can be played and tested.
// Time only moves through tick(), so answers are deterministic.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HostActivity {
public:
    // objectName, message, value: the engine turns this into a message to the named scene object.
    using AnswerSink =
        std::function<void(const std::string& objectName, const std::string& message, const std::string& value)>;

    virtual ~HostActivity() = default;

    // Sends one operation. False when the call failed: there is no host, or the host refused it.
    virtual bool call(const std::string& operation, const std::vector<std::string>& args) = 0;

    // Advances the host's clock by unscaled (real, not game-speed) time and delivers the answers
    // that have become due.
    virtual void tick(float unscaledDeltaSeconds) = 0;

    // The package names installed on the device, or nullopt when there is no host to ask.
    virtual std::optional<std::vector<std::string>> installedPackages() = 0;

    void setAnswerSink(AnswerSink sink) { sink_ = std::move(sink); }

protected:
    // Hands one answer to the engine. Without a sink the answer is dropped with a warning.
    void answer(const std::string& objectName, const std::string& message, const std::string& value);

private:
    AnswerSink sink_;
};

// The desktop default: every call fails and nothing is ever answered. Logs one line on its first
// call so a developer knows why ads and rewards do nothing; later calls are silent.
class NoHost final : public HostActivity {
public:
    bool call(const std::string& operation, const std::vector<std::string>& args) override;
    void tick(float unscaledDeltaSeconds) override;
    std::optional<std::vector<std::string>> installedPackages() override;

private:
    bool announced_ = false;
};

struct SimulatedHostSettings {
    // Seconds of unscaled time from a rewarded-video request to its "Video_CallBack".
    float videoDelaySeconds = 1.0f;
    // Seconds from a publisher registration to its answer (0: the next tick).
    float registrationDelaySeconds = 0.0f;
    // The phone finds the open coins dialog by itself; the stand-in addresses it by object name.
    std::string coinsDialogName = "CoinsAlertDialog";
    // Value sent back to publisher registrations; nullopt echoes the value the game registered
    // with. "-1" makes every publisher element hide itself.
    std::optional<std::string> registrationAnswer;
    // What installedPackages() reports.
    std::vector<std::string> installedPackages;
};

// Accepts every call (one log line "host: <operation>" each) and answers like the phone would:
// rewarded videos ("AddMoneyVideo" and the coins dialog's "Video") are "watched" after a delay,
// one at a time; interstitial placements are shown and never answered; publisher registrations
// are answered with a configurable value. Answers are never delivered from inside call(), only from tick(), because a
// real host answers asynchronously and callers must not be re-entered.
class SimulatedHost final : public HostActivity {
public:
    explicit SimulatedHost(SimulatedHostSettings settings = {});

    bool call(const std::string& operation, const std::vector<std::string>& args) override;
    void tick(float unscaledDeltaSeconds) override;
    std::optional<std::vector<std::string>> installedPackages() override;

    const SimulatedHostSettings& settings() const { return settings_; }
    // Answers queued and not yet delivered.
    std::size_t pendingAnswers() const { return pending_.size(); }

private:
    struct Pending {
        double dueAt;
        std::uint64_t order;  // keeps answers due at the same moment in request order
        std::string objectName;
        std::string message;
        std::string value;
        bool video = false;  // the answer of a video being watched
    };
    void schedule(double delaySeconds, std::string objectName, std::string message, std::string value,
                  bool video = false);
    bool videoShowing() const;

    SimulatedHostSettings settings_;
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
};

// The host chosen on the command line (--host=none|simulated). Any other kind gives nullptr so the
// command line can report it.
std::unique_ptr<HostActivity> makeHostActivity(std::string_view kind);

}  // namespace engine
