#pragma once
// One row of a competition's standings, as kept in the standings lists and their save files.
#include <string>
#include <utility>

struct tournamentTeam {
    std::string name;  // a catalogue code, or the player's team name
    int pointss = 0;
    int matchNumber = 0;  // this team's slot in the schedule
    int win = 0;
    int lose = 0;
    int draw = 0;
    bool playing = false;  // takes part in the current match
    bool alreadyPlayedWithHost = false;

    tournamentTeam() = default;
    // Note the order: playing comes before the results.
    tournamentTeam(std::string name_, int points, int matchNumber_, bool playing_, int win_, int lose_, int draw_,
                   bool alreadyPlayedWithHost_)
        : name(std::move(name_)),
          pointss(points),
          matchNumber(matchNumber_),
          win(win_),
          lose(lose_),
          draw(draw_),
          playing(playing_),
          alreadyPlayedWithHost(alreadyPlayedWithHost_) {}

    bool operator==(const tournamentTeam&) const = default;
};
