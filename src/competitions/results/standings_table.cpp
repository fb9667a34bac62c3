/*
 * Lays out a standings table once and then refills it as often as needed. The build step creates
 * the header and a fixed number of rows and returns references to their cells; the caller keeps
 * that vector and passes it to fill with the teams, the display order and the ranks. Sorting and
 * ranking are left to the caller, since fill only follows the indices it is given.
 */
#include "competitions/results/standings_table.h"

#include "content/ui_kit.h"
#include "engine/core/world.h"

using engine::GameObject;

namespace standings_table {

namespace {

const glm::vec4 kRowColour{0.1f, 0.14f, 0.26f, 0.9f};
const glm::vec4 kPlayerColour{0.15f, 0.45f, 0.25f, 0.95f};
const glm::vec4 kHeader{1.0f, 0.85f, 0.2f, 1.0f};

// Column centres measured from the middle of a 1040-unit row, used by header and rows alike so
// that they line up. Losses stand left of draws.
constexpr float kRank = -470.0f, kFlag = -380.0f, kName = -200.0f, kWin = 80.0f, kLose = 190.0f, kDraw = 300.0f,
                kPoints = 430.0f;

engine::Label& cell(engine::World& w, GameObject& row, const std::string& name, float x, int size = 36,
                    glm::vec4 color = ui_kit::kWhite) {
    return ui_kit::childLabel(w, name, row, {x, 0.0f}, "", size, color);
}

}  // namespace

std::vector<StandingsRow> build(engine::World& w, GameObject& parent, int rows, float top, float rowHeight) {
    // One row height above the first row. With top 200 and rowHeight 60 the header is at 260 and
    // the rows at 200, 140, 80 and so on.
    GameObject& header = ui_kit::uiObject(w, "Header", &parent, {0.0f, top + rowHeight});
    struct H {
        const char* name;
        const char* text;
        float x;
    };
    for (const H& h : {H{"HeaderTeam", "球队", kName}, H{"HeaderWin", "胜", kWin}, H{"HeaderLose", "负", kLose},
                       H{"HeaderDraw", "平", kDraw}, H{"HeaderPoints", "积分", kPoints}})
        ui_kit::childLabel(w, h.name, header, {h.x, 0.0f}, h.text, 34, kHeader);

    std::vector<StandingsRow> out;
    for (int i = 0; i < rows; ++i) {
        StandingsRow r;
        GameObject& row =
            ui_kit::uiObject(w, "Row" + std::to_string(i), &parent, {0.0f, top - static_cast<float>(i) * rowHeight});
        r.row = &row;
        // Eight units less than the row pitch, which leaves a gap between neighbouring rows.
        r.background = &ui_kit::panel(row, {1040.0f, rowHeight - 8.0f}, kRowColour);
        r.rank = &cell(w, row, "Rank", kRank, 34, kHeader);
        GameObject& flag = ui_kit::uiObject(w, "Flag", &row, {kFlag, 0.0f});
        r.flag = &ui_kit::addSprite(flag, ui_kit::kPanelSprite, {72.0f, rowHeight - 20.0f}, ui_kit::kWhite);
        r.name = &cell(w, row, "Name", kName);
        r.win = &cell(w, row, "Win", kWin);
        r.lose = &cell(w, row, "Lose", kLose);
        r.draw = &cell(w, row, "Draw", kDraw);
        r.points = &cell(w, row, "Points", kPoints, 38, kHeader);
        // Copies the references only; the objects themselves hang under the parent.
        out.push_back(r);
    }
    return out;
}

// Walks the built rows, not the teams, so teams beyond the last row are not shown. With four rows
// and order {2, 0}, row 0 shows teams[2], row 1 shows teams[0], and rows 2 and 3 are hidden.
void fill(std::vector<StandingsRow>& rows, const std::vector<tournamentTeam>& teams, const std::vector<int>& order,
          const std::string& playerTeam, const std::vector<int>& ranks) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        StandingsRow& r = rows[i];
        GameObject* row = r.row.get();
        // The row's object may be gone while the caller still holds the vector.
        if (!row) continue;
        // An index outside the team list hides its row instead of reading past the end.
        const bool shown = i < order.size() && order[i] >= 0 && static_cast<std::size_t>(order[i]) < teams.size();
        // Set both ways, so a row hidden by an earlier fill comes back when there is a team for it
        // again.
        row->SetActive(shown);
        if (!shown) continue;
        const tournamentTeam& t = teams[static_cast<std::size_t>(order[i])];
        auto set = [](engine::Label* l, const std::string& s) {
            if (l) l->text = s;
        };
        set(r.rank.get(), i < ranks.size() ? std::to_string(ranks[i]) : "");
        if (engine::Sprite* f = r.flag.get()) f->spriteName = t.name;
        set(r.name.get(), t.name);
        set(r.win.get(), std::to_string(t.win));
        set(r.lose.get(), std::to_string(t.lose));
        set(r.draw.get(), std::to_string(t.draw));
        set(r.points.get(), std::to_string(t.pointss));
        // The normal colour is written as well, so a row that held the player's team before a
        // reordering loses its tint.
        if (engine::Sprite* b = r.background.get()) b->color = t.name == playerTeam ? kPlayerColour : kRowColour;
    }
}

}  // namespace standings_table
