#pragma once
// GameAnalyticsManager: the game's one entry point for named analytics events, and the "first
// time" predicates that event names are composed with. No analytics service is attached: an
// event is logged and goes no further, nothing leaves the machine. It keeps no state, so its
// operations need no object of their own.
#include <map>
#include <string>

namespace engine {
class SettingsStore;
}

class GameAnalyticsManager {
public:
    static void SendCustomEvent(const std::string& eventname);
    static void SendCustomEvent(const std::string& eventname, float eventValue);
    // An event with named integer parameters (the level-reached report).
    static void SendCustomEvent(const std::string& eventname, const std::map<std::string, int>& parameters);

    // True while "isUserPlayingMatchFirstTime" is 0 (nothing in the game sets it yet).
    static bool isUserPlayingFirstTime(const engine::SettingsStore& store);
    // True while "isUserCompleteingMatchFirstTime" is 0 (nothing in the game sets it yet).
    static bool isUserCompleteingMatchFirstTime(const engine::SettingsStore& store);

    // The marks belong to an analytics service; without one they do nothing.
    static void userPlayingFirstTime() {}
    static void userCompleteingMatchFirstTime() {}
    static void resetUserPlayingFirstTime() {}
};
