// The stored court: the courts the game knows read back as stored; anything else, read or
// written, falls back to the city courts with a log line.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "profile/keys.h"
#include "profile/stadium_choice.h"

namespace {

TEST(StadiumChoice, ReadsKnownCourtsAndFallsBackToTheCityCourtsOnAnythingElse) {
    struct Case {
        std::optional<int> stored;  // nullopt: never written
        int reads;
        bool logged;
    };
    const Case cases[] = {
        {std::nullopt, 0, false}, {0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 0, true}, {-1, 0, true},
        {1000000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "unset");
        engine::SettingsStore store;
        if (c.stored) store.setInt(keys::SelectedStadium, *c.stored);
        engine::LogCapture log;
        EXPECT_EQ(stadiums::getSelectedStadium(store), c.reads);
        EXPECT_EQ(log.contains("is not a court of this game"), c.logged);
    }
}

TEST(StadiumChoice, WritingAnUnknownCourtStoresTheCityCourtsInstead) {
    engine::SettingsStore store;
    stadiums::setSelectedStadium(store, 2);
    EXPECT_EQ(store.getInt(keys::SelectedStadium, -1), 2);
    engine::LogCapture log;
    stadiums::setSelectedStadium(store, 7);
    EXPECT_EQ(store.getInt(keys::SelectedStadium, -1), 0);
    EXPECT_TRUE(log.contains("there is no court 7"));
}

}  // namespace
