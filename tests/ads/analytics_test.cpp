// The analytics entry point and the world-map level report: which levels are reported, with
// which parameter, read from the keys the profile keeps.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ads/analytic_constants.h"
#include "ads/game_analytics_manager.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "menus/shared/menu_services.h"
#include "profile/keys.h"

namespace {

using Report = AnalyticConstants::Report;

// The expected reports for both kinds of level. The event name is the same, and only the parameter
// name, "level" or "levelHigh", tells them apart.
Report low(int level) { return {"LevelNumber", {{"level", level}}}; }
Report high(int level) { return {"LevelNumber", {{"levelHigh", level}}}; }

// Each case feeds its levels in order to one AnalyticConstants, so earlier levels influence later
// ones. Reports are matched to levels by position, and nullopt means that nothing is sent.
TEST(AnalyticConstants, LevelReportsFollowTheLowAndHighLevelRules) {
    struct Case {
        const char* name;
        int storedInitial;  // "initialMaximumLevelPlayed " (with its trailing space)
        int storedMaximum;
        std::vector<int> levels;
        std::vector<std::optional<Report>> reports;
    };
    // In the first case level 4 raises the low mark to 4, so 3 is then too low to report. With a
    // stored mark of 4, levels 3 and 4 send nothing and 5 is the first to be reported.
    const std::vector<Case> cases = {
        {"a lower level after a higher one sends nothing", 0, 0, {4, 3}, {low(4), std::nullopt}},
        {"a low level is reported once", 0, 0, {2, 2, 5}, {low(2), std::nullopt, low(5)}},
        {"six is the first high level", 0, 0, {5, 6, 6}, {low(5), high(6), high(6)}},
        {"a high level is always sent, lower or not", 0, 0, {9, 7}, {high(9), high(7)}},
        {"the stored low mark counts", 4, 0, {3, 4, 5}, {std::nullopt, std::nullopt, low(5)}},
        {"high levels leave the low mark alone", 0, 12, {8, 1}, {high(8), low(1)}},
        {"no level yet, or a bad one, sends nothing", 0, 0, {0, -3}, {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store and a new analytics object for each case keep marks from leaking between
        // cases.
        engine::SettingsStore store;
        store.setInt(keys::initialMaximumLevelPlayed, c.storedInitial);
        store.setInt(keys::MaximumLevelPlayed, c.storedMaximum);
        AnalyticConstants analytics;
        // Must follow the two setInt calls, because it reads the stored marks.
        analytics.InitalCalls(store);
        for (size_t i = 0; i < c.levels.size(); ++i) {
            SCOPED_TRACE(c.levels[i]);
            EXPECT_EQ(analytics.UpdateAnalytics(c.levels[i]), c.reports[i]);
        }
        // The fallback of -1 differs from every stored value in the table, so a missing key would
        // fail the check too.
        EXPECT_EQ(store.getInt(keys::initialMaximumLevelPlayed, -1), c.storedInitial) << "never written back";
        EXPECT_EQ(store.getInt(keys::MaximumLevelPlayed, -1), c.storedMaximum) << "never written back";
    }
}

TEST(AnalyticConstants, TheLowMarkIsReadFromTheKeyWithTheTrailingSpace) {
    engine::SettingsStore store;
    store.setInt("initialMaximumLevelPlayed", 5);  // the same name without the space is another key
    AnalyticConstants analytics;
    analytics.InitalCalls(store);
    // Had the key without the space been read, the mark would be 5 and level 3 below would send
    // nothing.
    EXPECT_EQ(analytics.initialMaximumLevelPlayed, 0);
    engine::LogCapture log;
    EXPECT_EQ(analytics.UpdateAnalytics(3), low(3));
    EXPECT_TRUE(log.contains("Sending Analytics: 3"));
    EXPECT_TRUE(log.contains("Analytics event: LevelNumber level=3"));
}

TEST(GameAnalyticsManager, FirstTimePredicatesHoldWhileTheirKeysAreZero) {
    struct Case {
        // An empty value stands for a key that was never written, which must count the same as a
        // stored 0.
        std::optional<int> stored;
        bool firstTime;
    };
    for (const Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        // Each store gets only one of the two keys. With a stored 1, the predicate for the other
        // key must still say first time, which shows that the two are not mixed up.
        engine::SettingsStore playing;
        engine::SettingsStore completing;
        if (c.stored) {
            playing.setInt(keys::isUserPlayingMatchFirstTime, *c.stored);
            completing.setInt(keys::isUserCompleteingMatchFirstTime, *c.stored);
        }
        EXPECT_EQ(GameAnalyticsManager::isUserPlayingFirstTime(playing), c.firstTime);
        EXPECT_TRUE(GameAnalyticsManager::isUserCompleteingMatchFirstTime(playing))
            << "each predicate reads its own key";
        EXPECT_EQ(GameAnalyticsManager::isUserCompleteingMatchFirstTime(completing), c.firstTime);
        EXPECT_TRUE(GameAnalyticsManager::isUserPlayingFirstTime(completing)) << "each predicate reads its own key";
    }
}

TEST(GameAnalyticsManager, TheMenusEventsGoThroughTheEntryPointIntoTheLog) {
    engine::LogCapture log;
    menu_services::sendAnalyticsEvent("mainmenu:play");
    // The value 3.0 is logged as "= 3", while the event sent without a value above has no such
    // ending.
    GameAnalyticsManager::SendCustomEvent("tournament:matchesplay:", 3.0f);
    // Comparing the complete list also proves that no further lines were logged.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Analytics event: mainmenu:play",
                                                     "Analytics event: tournament:matchesplay: = 3"}));
}

}  // namespace
