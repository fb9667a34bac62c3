/*
 * Works out squad changes as plain values: records and lists go in and new ones come out, so
 * storing and saving the result is up to the caller. The exception is the losing streak, which
 * adviceAfterMatch changes in place. Fatigue and the skill pack act on each skill separately,
 * while the tired look and the performance are judged by the average.
 */
#include "squad/squad_rules.h"

#include <algorithm>

#include "engine/core/random.h"
#include "profile/team_catalogue.h"

namespace squad {

namespace {

constexpr float kTiredBelow = 50.0f;
constexpr float kFatigueFrom = 40.0f;
constexpr float kFatigue = 5.0f;
constexpr float kPackUpTo = 90.0f;
constexpr float kPackGain = 10.0f;

// Both bounds included.
float drawSkill(engine::Random& random, int low, int high) { return static_cast<float>(random.Range(low, high + 1)); }

template <class Change>
TeamManagement withEachSkill(const TeamManagement& p, Change change) {
    return TeamManagement(p.ShirtNumber, p.PlayerName, change(p.Aggression), change(p.Dribling), change(p.Physical),
                          change(p.BallControl));
}

template <class Test>
bool allSkills(const TeamManagement& p, Test test) {
    return test(p.Aggression) && test(p.Dribling) && test(p.Physical) && test(p.BallControl);
}

}  // namespace

float averageSkill(const TeamManagement& p) { return (p.Aggression + p.Dribling + p.Physical + p.BallControl) * 0.25f; }

TeamManagement drawPlayer(engine::Random& random, int index, const std::string& name, const std::string& number) {
    // A new starter averages between 37.5 and 56.5 and may look tired at once; a new bench player
    // averages at least 53.75 and does not.
    if (index < kStarters) {
        return TeamManagement(number, name, drawSkill(random, 30, 49), drawSkill(random, 40, 59),
                              drawSkill(random, 40, 59), drawSkill(random, 40, 59));
    }
    return TeamManagement(number, name, drawSkill(random, 50, 59), drawSkill(random, 50, 59), drawSkill(random, 60, 69),
                          drawSkill(random, 55, 69));
}

std::vector<TeamManagement> drawNewSquad(engine::Random& random) {
    std::vector<TeamManagement> squad;
    squad.reserve(kSquadSize);
    for (int i = 0; i < kSquadSize; ++i) {
        const auto k = static_cast<size_t>(i);
        squad.push_back(drawPlayer(random, i, std::string(catalogue::getArrayOfPlayers[k]),
                                   std::string(catalogue::getNumberOfPlayers[k])));
    }
    return squad;
}

TeamManagement tiredRecord(const TeamManagement& p) {
    // A skill of 40 drops to 35 and then stays there, so repeated fatigue stops by itself and
    // cannot bring a skill from 40 or more to under 35.
    return withEachSkill(p, [](float s) { return s >= kFatigueFrom ? s - kFatigue : s; });
}

TeamManagement upgradedRecord(const TeamManagement& p) {
    // The limit is included: 90 becomes 100 and 91 stays 91, so a pack cannot lift a skill past
    // 100.
    return withEachSkill(p, [](float s) { return s <= kPackUpTo ? s + kPackGain : s; });
}

bool packWouldChangeNothing(const TeamManagement& p) {
    // Strictly above, unlike fullyTrained: with all four skills at exactly 90 the player counts as
    // fully trained, although a pack would still raise them.
    return allSkills(p, [](float s) { return s > kPackUpTo; });
}

bool fullyTrained(const TeamManagement& p) {
    return allSkills(p, [](float s) { return s >= kPackUpTo; });
}

std::vector<TeamManagement> swapped(std::vector<TeamManagement> list, int i, int j) {
    const int n = static_cast<int>(list.size());
    // The list is the caller's copy, so the exchange takes effect only where the result is
    // assigned.
    if (i < 0 || j < 0 || i >= n || j >= n) return list;
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    return list;
}

LineUpStatus lineUpStatus(const std::vector<TeamManagement>& view) {
    LineUpStatus status;
    float sum = 0.0f;
    int tiredSoFar = 0;
    for (size_t i = 0; i < view.size(); ++i) {
        const float bar = averageSkill(view[i]) / 100.0f;
        if (i < static_cast<size_t>(kStarters)) sum += bar;
        const bool tired = bar < kTiredBelow / 100.0f;
        if (tired) ++tiredSoFar;
        status.tired.push_back(tired);
        // The count already includes this player. With 0, 2, 3 and 6 tired, the first three get a
        // marker and 6 is only flagged as tired.
        status.marker.push_back(tired && tiredSoFar <= kMaxTiredMarkers);
    }
    // Divides by five even for a shorter view, so missing starters count as zero.
    status.performance = sum / static_cast<float>(kStarters);
    return status;
}

std::string adviceAfterMatch(GameConstants::Winner winner, int& totalConsecutiveLoses) {
    if (winner == GameConstants::Winner::PLAYER) {
        totalConsecutiveLoses = 0;
        return "你的队员们看起来累了,让我们换人吧";
    }
    const int before = totalConsecutiveLoses;
    // A result other than PLAYER extends the streak, and the new count picks the text below; from
    // the seventh loss in a row the training advice stays.
    totalConsecutiveLoses = before + 1;
    if (before == 0) return "这是第一次失利,让我们看看球队的阵容";
    switch (totalConsecutiveLoses) {
        case 2:
        case 4:
        case 5: return "这是一个令人担忧的时间,由最熟练的球员替补球员";
        case 3:
        case 6: return "我们已经三连败了,现在必须改变我们的策略";
        default: return "训练球员以提高他们的技能";
    }
}

}  // namespace squad
