/*
 * Exercises the phone host interface through its refusing and its simulated implementation. A call
 * returns at once whether it was accepted; an answer, if one is due, reaches the sink only from a
 * tick. Time moves solely by the steps the tests pass to tick, so delays are checked without
 * waiting. AnswerLog collects what the sink receives, and LogCapture the lines the hosts write.
 */
#include "engine/host/host_activity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::HostActivity;
using engine::LogCapture;
using engine::NoHost;
using engine::SimulatedHost;
using engine::SimulatedHostSettings;

struct Answer {
    std::string objectName;
    std::string message;
    std::string value;
    // Memberwise equality is also what lets whole vectors of answers be compared in one
    // expectation.
    bool operator==(const Answer&) const = default;
};

// Lets the test library print an answer readably when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Answer& a) {
    return os << "{" << a.objectName << ", " << a.message << ", \"" << a.value << "\"}";
}

// Records every answer the host hands to the engine.
struct AnswerLog {
    std::vector<Answer> answers;
    // The sink keeps a pointer to this log, so the log must stay in place and alive for as long as
    // the host may still be ticked.
    void attach(HostActivity& host) {
        host.setAnswerSink([this](const std::string& o, const std::string& m, const std::string& v) {
            answers.push_back({o, m, v});
        });
    }
};

// The first entry is the rewarded video; the others are interstitials, which get no answer.
const std::vector<std::string> kPlacements = {"AddMoneyVideo", "QuickStartAD",   "CareerAD",    "TrainAD", "DressingAD",
                                              "PauseAD",       "SwitchCameraAD", "GameStartAD", "AutoAD"};

struct HostCall {
    std::string operation;
    std::vector<std::string> args;
};

// One of every kind of call the game makes, well formed.
std::vector<HostCall> everyKindOfCall() {
    // The registrations carry their three arguments here, so a host that refuses these calls is
    // not refusing them for being malformed.
    std::vector<HostCall> calls;
    for (const auto& p : kPlacements) calls.push_back({p, {}});
    calls.push_back({"Video", {}});
    calls.push_back({"SetZhuxiao", {"NClearPackageData", "setClearData", "-1"}});
    calls.push_back({"SetEmail", {"EmailManager", "setEmail", "x"}});
    calls.push_back({"SetMoreGame", {"MoreGameManager", "setMoreGame", "-1"}});
    calls.push_back({"SetPolicy", {"PolicyManager", "setPolicy", "-1"}});
    for (const char* op :
         {"ShowAD", "ShowCP", "CleanPackageData", "MoreGame", "Policy", "getPackageManager", "NoSuchOperation"})
        calls.push_back({op, {}});
    return calls;
}

// --- no host ---

TEST(HostActivityNoHost, FailsEveryCallAndNeverAnswers) {
    NoHost host;
    AnswerLog log;
    log.attach(host);
    for (const auto& c : everyKindOfCall()) EXPECT_FALSE(host.call(c.operation, c.args)) << c.operation;
    // One huge step, then a hundred short ones, so an answer queued with any ordinary delay would
    // have shown itself.
    host.tick(1000.0f);
    for (int i = 0; i < 100; ++i) host.tick(0.5f);
    EXPECT_TRUE(log.answers.empty());
    // No value means the package list is unknown, which differs from the empty list the simulated
    // host reports.
    EXPECT_EQ(host.installedPackages(), std::nullopt);
}

TEST(HostActivityNoHost, LogsOnlyOnceHoweverOftenItIsCalled) {
    LogCapture capture;
    NoHost host;
    for (int i = 0; i < 50; ++i) host.call("AutoAD", {});
    // A different operation adds no line either, so the limit is not kept per operation.
    host.call("ShowAD", {});
    EXPECT_EQ(capture.lines().size(), 1u);
}

// --- simulated host: rewarded videos and interstitials ---

TEST(HostActivitySimulated, RewardedVideoAnswersAdManagerOnceWhenTheDelayHasPassed) {
    LogCapture capture;
    SimulatedHost host;  // default delay: 1 s
    AnswerLog log;
    log.attach(host);

    EXPECT_TRUE(host.call("AddMoneyVideo", {}));
    EXPECT_EQ(capture.count("host: AddMoneyVideo"), 1);
    EXPECT_TRUE(log.answers.empty()) << "answered inside call()";

    // Steps of 0.25 are exact in binary, so the fourth lands on 1.0 without rounding and the
    // boundary itself is tested.
    for (int i = 0; i < 3; ++i) host.tick(0.25f);  // 0.75 s
    EXPECT_TRUE(log.answers.empty()) << "answered before the delay";

    host.tick(0.25f);  // 1.0 s
    ASSERT_EQ(log.answers.size(), 1u);
    EXPECT_EQ(log.answers[0], (Answer{"ADManager", "Video_CallBack", ""}));

    host.tick(100.0f);
    EXPECT_EQ(log.answers.size(), 1u) << "answered twice";
    EXPECT_EQ(host.pendingAnswers(), 0u);
}

TEST(HostActivitySimulated, ConfiguredDelayIsHonouredWithCoarseTicks) {
    SimulatedHostSettings settings;
    settings.videoDelaySeconds = 2.5f;
    SimulatedHost host(settings);
    AnswerLog log;
    log.attach(host);

    host.call("AddMoneyVideo", {});
    // 2.0 s is short of 2.5 s; the next step jumps to 4.0 s, and the overdue answer comes once,
    // not once for each second missed.
    host.tick(2.0f);
    EXPECT_TRUE(log.answers.empty());
    host.tick(2.0f);  // well past: delivered on this one tick
    EXPECT_EQ(log.answers, (std::vector<Answer>{{"ADManager", "Video_CallBack", ""}}));
}

// The interstitials (the timed AutoAD among them) are shown, never answered: an answer of theirs
// would pay the reward of whatever video was asked for last.
class HostActivitySimulatedInterstitial : public ::testing::TestWithParam<std::string> {};

TEST_P(HostActivitySimulatedInterstitial, IsAcceptedAndNeverAnswered) {
    LogCapture capture;
    SimulatedHost host;
    AnswerLog log;
    log.attach(host);
    EXPECT_TRUE(host.call(GetParam(), {}));
    EXPECT_EQ(capture.count("host: " + GetParam()), 1);
    host.tick(100.0f);
    EXPECT_TRUE(log.answers.empty());
    // Nothing is queued, so the silence above is not just a late answer.
    EXPECT_EQ(host.pendingAnswers(), 0u);
}

// These are the names in kPlacements without AddMoneyVideo, written out again by hand, so a new
// interstitial has to be added in both places.
INSTANTIATE_TEST_SUITE_P(HostActivityEveryInterstitial, HostActivitySimulatedInterstitial,
                         ::testing::Values("QuickStartAD", "CareerAD", "TrainAD", "DressingAD", "PauseAD",
                                           "SwitchCameraAD", "GameStartAD", "AutoAD"));

TEST(HostActivitySimulated, OneVideoAtATimeSoOneWatchedVideoIsAnsweredOnce) {
    LogCapture capture;
    SimulatedHost host;
    AnswerLog log;
    log.attach(host);

    EXPECT_TRUE(host.call("AddMoneyVideo", {}));
    host.tick(0.4f);
    host.call("AutoAD", {});  // the timed interstitial comes round meanwhile
    // A second press of "+" or of the coins dialog's video while the first plays.
    EXPECT_FALSE(host.call("AddMoneyVideo", {}));
    // Both video operations share one slot, although their answers go to different objects.
    EXPECT_FALSE(host.call("Video", {}));
    EXPECT_EQ(capture.count("a video is already showing"), 2);
    host.tick(10.0f);
    // A single answer, for the first request: the refused presses leave nothing queued and the
    // interstitial adds nothing.
    EXPECT_EQ(log.answers, (std::vector<Answer>{{"ADManager", "Video_CallBack", ""}}));

    // Once it has been watched the next video can be asked for.
    EXPECT_TRUE(host.call("Video", {}));
    host.tick(1.0f);
    ASSERT_EQ(log.answers.size(), 2u);
    // The target follows the operation that was accepted, so this one goes to the coins dialog and
    // not to ADManager.
    EXPECT_EQ(log.answers[1], (Answer{"CoinsAlertDialog", "Video_CallBack", ""}));
}

TEST(HostActivitySimulated, CoinsDialogVideoGoesToTheConfiguredObject) {
    using Case = std::pair<std::optional<std::string>, std::string>;  // setting, expected target
    for (const auto& [configured, expected] :
         std::vector<Case>{{std::nullopt, "CoinsAlertDialog"}, {"ShopCoinsDialog", "ShopCoinsDialog"}}) {
        SimulatedHostSettings settings;
        // Without a configured name the default in the settings stays, which the first case
        // expects to be "CoinsAlertDialog".
        if (configured) settings.coinsDialogName = *configured;
        SimulatedHost host(settings);
        AnswerLog log;
        log.attach(host);
        EXPECT_TRUE(host.call("Video", {}));
        host.tick(0.5f);
        EXPECT_TRUE(log.answers.empty());
        host.tick(0.5f);
        EXPECT_EQ(log.answers, (std::vector<Answer>{{expected, "Video_CallBack", ""}})) << expected;
    }
}

TEST(HostActivitySimulated, ReceiverCallingTheHostAgainIsAnsweredOnALaterTick) {
    SimulatedHost host;
    int received = 0;
    host.setAnswerSink([&](const std::string&, const std::string&, const std::string&) {
        ++received;
        // Runs inside the host's tick. The finished video must already have been cleared by then,
        // or this call would be refused as a second video and no further answer would come.
        host.call("AddMoneyVideo", {});  // a reward that asks for the next video straight away
    });
    host.call("AddMoneyVideo", {});
    host.tick(1.0f);
    EXPECT_EQ(received, 1);
    // The new request counts its own second from the delivery at 1.0 s: nothing at 1.5 s, the
    // answer at 2.0 s.
    host.tick(0.5f);
    EXPECT_EQ(received, 1);
    host.tick(0.5f);
    EXPECT_EQ(received, 2);
}

TEST(HostActivitySimulated, ZeroDelayStillWaitsForATick) {
    SimulatedHostSettings settings;
    settings.videoDelaySeconds = 0.0f;
    SimulatedHost host(settings);
    AnswerLog log;
    log.attach(host);
    host.call("AddMoneyVideo", {});
    EXPECT_TRUE(log.answers.empty());
    // A step of zero is enough to deliver, so what matters is that a tick happens, not that time
    // passes. The caller is never re-entered from within call().
    host.tick(0.0f);
    EXPECT_EQ(log.answers.size(), 1u);
}

// --- simulated host: publisher registrations ---

struct Registration {
    std::string operation;
    std::string objectName;
    std::string method;
    // Sent back unchanged as the answer unless the settings configure another one.
    std::string value;
};

// The values differ on purpose, the last being empty, so an echo that dropped or replaced an empty
// value would be noticed.
const std::vector<Registration> kRegistrations = {
    {"SetZhuxiao", "ClearDataButton", "setClearData", "-1"},
    {"SetEmail", "EmailManager", "setEmail", "service"},
    {"SetMoreGame", "MoreGameManager", "setMoreGame", "1"},
    {"SetPolicy", "PolicyManager", "setPolicy", ""},
};

TEST(HostActivitySimulated, RegistrationsAreAnsweredOnTheNamedObjectAndMethod) {
    for (const auto& r : kRegistrations) {
        // No value means echo what was registered; the other two override it. Each pairing with a
        // registration gets a fresh host.
        const std::vector<std::optional<std::string>> answers = {std::nullopt, "-1", "shown"};
        for (const auto& configured : answers) {
            SimulatedHostSettings settings;
            settings.registrationAnswer = configured;
            SimulatedHost host(settings);
            AnswerLog log;
            log.attach(host);

            EXPECT_TRUE(host.call(r.operation, {r.objectName, r.method, r.value})) << r.operation;
            EXPECT_TRUE(log.answers.empty()) << "answered inside call()";
            // The registration delay defaults to 0, so a step of zero delivers the answer.
            host.tick(0.0f);
            const std::string expectedValue = configured.value_or(r.value);
            EXPECT_EQ(log.answers, (std::vector<Answer>{{r.objectName, r.method, expectedValue}}))
                << r.operation << " answer " << configured.value_or("<echo>");
            host.tick(10.0f);
            EXPECT_EQ(log.answers.size(), 1u);
        }
    }
}

TEST(HostActivitySimulated, MalformedRegistrationsAreRefusedWithOneLine) {
    // None, one, two and four arguments: a registration takes exactly three, so too many is
    // refused just like too few.
    const std::vector<std::vector<std::string>> badArgs = {
        {}, {"EmailManager"}, {"EmailManager", "setEmail"}, {"EmailManager", "setEmail", "x", "extra"}};
    for (const auto& r : kRegistrations) {
        for (const auto& args : badArgs) {
            // Created anew for each case, so the single line expected below belongs to this one
            // refusal.
            LogCapture capture;
            SimulatedHost host;
            AnswerLog log;
            log.attach(host);
            EXPECT_FALSE(host.call(r.operation, args)) << r.operation << " with " << args.size();
            ASSERT_EQ(capture.lines().size(), 1u);
            EXPECT_NE(capture.lines()[0].find(r.operation), std::string::npos);
            host.tick(100.0f);
            EXPECT_TRUE(log.answers.empty());
        }
    }
}

// --- simulated host: everything else ---

TEST(HostActivitySimulated, OtherOperationsAreAcceptedAndNotAnswered) {
    LogCapture capture;
    SimulatedHost host;
    AnswerLog log;
    log.attach(host);
    // The list ends with a made-up name, which is accepted too. A true result from this host
    // therefore does not show that the operation is known.
    for (const char* op :
         {"ShowAD", "ShowCP", "CleanPackageData", "MoreGame", "Policy", "getPackageManager", "NoSuchOperation"}) {
        EXPECT_TRUE(host.call(op, {})) << op;
        EXPECT_EQ(capture.count(std::string("host: ") + op), 1) << op;
    }
    host.tick(100.0f);
    EXPECT_TRUE(log.answers.empty());
}

TEST(HostActivitySimulated, InstalledPackagesAreEmptyUnlessConfigured) {
    SimulatedHost plain;
    // Compares equal only if the optional holds a value, so this also tells an empty list from an
    // unknown one.
    EXPECT_EQ(plain.installedPackages(), std::vector<std::string>{});

    SimulatedHostSettings settings;
    settings.installedPackages = {"com.facebook.katana", "com.example.app"};
    SimulatedHost configured(settings);
    EXPECT_EQ(configured.installedPackages(), settings.installedPackages);
}

// --- bad input ---

TEST(HostActivitySimulated, BadTimeStepsAreIgnoredWithALogLine) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
        LogCapture capture;
        SimulatedHost host;
        AnswerLog log;
        log.attach(host);
        host.call("AddMoneyVideo", {});
        // Drops the line written by the call itself, leaving just what the bad tick logs.
        capture.clear();
        host.tick(bad);
        EXPECT_EQ(capture.count("tick ignored"), 1) << bad;
        EXPECT_TRUE(log.answers.empty()) << bad;
        // The clock was not moved: the answer still needs its full second.
        host.tick(0.75f);
        EXPECT_TRUE(log.answers.empty()) << bad;
        host.tick(0.25f);
        EXPECT_EQ(log.answers.size(), 1u) << bad;
    }
}

TEST(HostActivitySimulated, BadDelaySettingsFallBackToDefaults) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Zero is missing here because it is a valid delay; the rejected values are negative or not
    // finite.
    for (float bad : {-0.5f, std::numeric_limits<float>::quiet_NaN(), inf}) {
        LogCapture capture;
        SimulatedHostSettings settings;
        settings.videoDelaySeconds = bad;
        settings.registrationDelaySeconds = bad;
        // The settings are checked during construction, so the capture has to be in place before
        // this line.
        SimulatedHost host(settings);
        EXPECT_EQ(capture.count("video delay"), 1) << bad;
        EXPECT_EQ(capture.count("registration delay"), 1) << bad;
        // The stored settings already hold the replacement values, so whoever reads them back sees
        // the delays really in use.
        EXPECT_EQ(host.settings().videoDelaySeconds, 1.0f);
        EXPECT_EQ(host.settings().registrationDelaySeconds, 0.0f);

        AnswerLog log;
        log.attach(host);
        host.call("AddMoneyVideo", {});
        host.tick(0.5f);
        EXPECT_TRUE(log.answers.empty());
        host.tick(0.5f);
        EXPECT_EQ(log.answers.size(), 1u);
    }
}

TEST(HostActivitySimulated, AnswerWithoutASinkIsDroppedWithAWarning) {
    LogCapture capture;
    SimulatedHost host;
    host.call("AddMoneyVideo", {});
    host.tick(1.0f);
    EXPECT_EQ(capture.count("dropped"), 1);
    // The undeliverable answer is used up, not kept for a sink attached later.
    EXPECT_EQ(host.pendingAnswers(), 0u);
}

// --- command line choice ---

TEST(HostActivityFactory, MakesTheNamedHostAndNothingForOtherNames) {
    auto none = engine::makeHostActivity("none");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->call("AutoAD", {}));

    auto simulated = engine::makeHostActivity("simulated");
    ASSERT_NE(simulated, nullptr);
    AnswerLog log;
    log.attach(*simulated);
    EXPECT_TRUE(simulated->call("AddMoneyVideo", {}));
    simulated->tick(1.0f);
    EXPECT_EQ(log.answers.size(), 1u);

    // Names must match exactly: an empty string, other capitals and a trailing space all give
    // nullptr, so a caller passing on user input has to check the result.
    for (const char* bad : {"", "None", "SIMULATED", "simulated ", "android"})
        EXPECT_EQ(engine::makeHostActivity(bad), nullptr) << "'" << bad << "'";
}

}  // namespace
