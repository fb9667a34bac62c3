/*
 * Checks that HostBridge hands operations, arguments and results through unchanged, and turns a
 * throwing host into an ordinary failure. One host defined here throws whenever it is asked for
 * something, another records what it was asked; the engine's NoHost and SimulatedHost then show
 * the results on a desktop. The last test uses no host and runs the action of a
 * VideoRewardListener directly.
 */
#include "ads/host_bridge.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/video_reward_listener.h"
#include "engine/core/log.h"

namespace {

// A host that fails in the worst way: by throwing.
class ThrowingHost : public engine::HostActivity {
public:
    // The second kind throws an int, which a handler for std::exception does not catch; the bridge
    // has to stop that too.
    enum class Kind { StdException, NonStdException };
    explicit ThrowingHost(Kind kind) : kind_(kind) {}
    bool call(const std::string& operation, const std::vector<std::string>&) override {
        // fail throws for both kinds, so the true below is never returned. It is the opposite of
        // what the test expects, as is the list in installedPackages.
        fail(operation);
        return true;
    }
    void tick(float) override {}
    std::optional<std::vector<std::string>> installedPackages() override {
        fail("packages");
        return std::vector<std::string>{"never"};
    }

private:
    void fail(const std::string& what) {
        if (kind_ == Kind::StdException) throw std::runtime_error("host broke on " + what);
        throw 42;
    }
    Kind kind_;
};

// Remembers what reached it and answers with a chosen result.
class RecordingHost : public engine::HostActivity {
public:
    // Tests change this between calls to see that the bridge reports the host's answer and not one
    // of its own.
    bool result = true;
    // Holds copies of the name and arguments, so they can be compared after the call has returned.
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
    bool call(const std::string& operation, const std::vector<std::string>& args) override {
        calls.emplace_back(operation, args);
        return result;
    }
    void tick(float) override {}
    std::optional<std::vector<std::string>> installedPackages() override { return std::nullopt; }
};

TEST(HostBridge, ThrowingHostIsSwallowedAndReportedAsFailure) {
    for (auto kind : {ThrowingHost::Kind::StdException, ThrowingHost::Kind::NonStdException}) {
        // Made anew for each kind, so both start counting from zero.
        engine::LogCapture capture;
        ThrowingHost host(kind);
        HostBridge bridge(host);
        EXPECT_FALSE(bridge.callHost("Video"));
        EXPECT_FALSE(bridge.callHost("SetEmail", {"EmailManager", "setEmail", "x"}));
        EXPECT_EQ(bridge.installedPackages(), std::nullopt);
        EXPECT_EQ(capture.count("Video"), 1);
        EXPECT_EQ(capture.count("SetEmail"), 1);
    }
}

TEST(HostBridge, PassesCallsThroughAndReportsTheHostsResult) {
    RecordingHost host;
    HostBridge bridge(host);
    EXPECT_TRUE(bridge.callHost("SetPolicy", {"PolicyManager", "setPolicy", "-1"}));
    host.result = false;
    EXPECT_FALSE(bridge.callHost("ShowAD"));
    // Stops the test here if a call is lost, before the indexing below reads past the end.
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].first, "SetPolicy");
    EXPECT_EQ(host.calls[0].second, (std::vector<std::string>{"PolicyManager", "setPolicy", "-1"}));
    EXPECT_EQ(host.calls[1].first, "ShowAD");
    EXPECT_TRUE(host.calls[1].second.empty());
}

TEST(HostBridge, DesktopHostsGiveTheExpectedResults) {
    engine::NoHost none;
    HostBridge noBridge(none);
    EXPECT_FALSE(noBridge.callHost("Video"));
    EXPECT_EQ(noBridge.installedPackages(), std::nullopt);

    engine::SimulatedHost simulated;
    HostBridge simBridge(simulated);
    EXPECT_TRUE(simBridge.callHost("Video"));
    // An empty list is an answer, no packages, and differs from the nullopt of NoHost, which means
    // that there is no answer.
    EXPECT_EQ(simBridge.installedPackages(), std::vector<std::string>{});
}

TEST(VideoRewardListener, RunsItsActionOncePerCompletedVideo) {
    int rewards = 0;
    // The action holds a reference to rewards, which therefore has to outlive the listener.
    VideoRewardListener listener([&] { ++rewards; });
    listener.ShowVideoComplete();
    EXPECT_EQ(rewards, 1);
    listener.ShowVideoComplete();
    listener.ShowVideoComplete();
    EXPECT_EQ(rewards, 3);

    VideoRewardListener empty;
    empty.ShowVideoComplete();  // nothing to run, nothing breaks
    // Calling an empty std::function throws std::bad_function_call, so this passes only if the
    // listener guards the call.
    VideoRewardListener nullAction{std::function<void()>{}};
    nullAction.ShowVideoComplete();
}

}  // namespace
