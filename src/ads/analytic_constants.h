#pragma once
// AnalyticConstants: the highest world-map levels reported so far, and the level-reached report.
// Levels 1-5 are reported once each, the first time they are passed; from level 6 on every
// report is sent. The values are read from the profile but never written back to it.
#include <map>
#include <optional>
#include <string>

namespace engine {
class SettingsStore;
}

class AnalyticConstants {
public:
    static constexpr int kFirstHighLevel = 6;

    struct Report {
        std::string event;
        std::map<std::string, int> parameters;
        bool operator==(const Report&) const = default;
    };

    int MaximumLevelPlayed = 0;
    int initialMaximumLevelPlayed = 0;

    // Loads both values ("MaximumLevelPlayed", "initialMaximumLevelPlayed "), default 0.
    void InitalCalls(const engine::SettingsStore& store);
    // The level-reached report for map level `MapLevelNo`, sent to the analytics entry point;
    // the report sent, or nothing.
    std::optional<Report> UpdateAnalytics(int MapLevelNo);
};
