#pragma once
// One squad player, as kept in the squad list and its save file.
#include <string>
#include <utility>

struct TeamManagement {
    std::string PlayerName;
    std::string ShirtNumber;  // two digits, "01" to "29"
    float Aggression = 0.0f;  // skills, 0 to 100
    float Dribling = 0.0f;
    float Physical = 0.0f;
    float BallControl = 0.0f;

    TeamManagement() = default;
    // Note the order: number first, then name (not the field order).
    TeamManagement(std::string number, std::string name, float aggression, float dribbling, float physical,
                   float ballControl)
        : PlayerName(std::move(name)),
          ShirtNumber(std::move(number)),
          Aggression(aggression),
          Dribling(dribbling),
          Physical(physical),
          BallControl(ballControl) {}

    bool operator==(const TeamManagement&) const = default;
};
