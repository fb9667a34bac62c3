/*
 * Fills the atlas with painters for flags and level badges. Ordinary flags are fixed by their team
 * name and registered once, while the own flag's painter asks chosenTeamName for the stored choice
 * each time it runs. After that choice changes, refreshOwnTeamFlag registers the own flag again to
 * replace the old picture.
 */
#include "content/map_sprites.h"

#include "content/menu_sprites.h"
#include "content/setup_sprites.h"
#include "content/sprite_painting.h"
#include "engine/core/world.h"
#include "engine/ui/sprite_atlas.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "profile/map_progress.h"
#include "profile/team_catalogue.h"

namespace map_sprites {

namespace {

using engine::Image;
using engine::Rgba8;
using namespace sprite_painting;

const Rgba8 kWhite(255, 255, 255, 255);

struct Stroke {
    float ax, ay, bx, by;
};

// A round badge with two white strokes on it.
Image badge(Rgba8 colour, Stroke first, Stroke second) {
    Image img(64, 64);
    disc(img, 32, 32, 30, colour);
    for (const Stroke& s : {first, second}) segment(img, s.ax, s.ay, s.bx, s.by, 7, kWhite);
    return img;
}

// The strokes share the point (28, 45), which makes them one bent line.
Image tickImage() { return badge(Rgba8(40, 170, 80, 255), {17, 33, 28, 45}, {28, 45, 48, 21}); }

Image crossImage() { return badge(Rgba8(200, 55, 55, 255), {20, 20, 44, 44}, {44, 20, 20, 44}); }

void registerFlag(engine::SpriteAtlas& atlas, const std::string& team) {
    // Story teams and map codes may repeat, so a name the atlas already has is left alone. The
    // painter holds its own copy of the name.
    if (!team.empty() && !atlas.has(team)) atlas.registerSprite(team, [team] { return teamFlagImage(team); });
}

// Has no has() check, since a refresh must replace the sprite. The painters keep a plain pointer
// to the world, which must still exist when they run.
void registerOwnFlag(engine::SpriteAtlas& atlas, engine::World& world) {
    engine::World* w = &world;
    for (const std::string& name : {std::string(catalogue::ownTeamName), std::string(menu_sprites::kMyTeamFlag)})
        atlas.registerSprite(name, [w] { return teamFlagImage(chosenTeamName(*w)); });
}

}  // namespace

std::string chosenTeamName(engine::World& world) {
    const engine::SettingsStore& store = GameContext::of(world).store;
    const std::string region = store.getString(keys::myRegion, "America");
    const int index = store.getInt(keys::mySelectedTeam, 7);
    const auto teams = catalogue::regionTeams(region);
    // An unknown region, a negative index or one past the end gives the default name; in a region
    // of 8 teams, 7 is the last valid index.
    if (!teams || index < 0 || static_cast<size_t>(index) >= teams->size()) return "H队";
    return std::string((*teams)[static_cast<size_t>(index)]);
}

void registerMapSprites(engine::SpriteAtlas& atlas, engine::World& world) {
    atlas.registerSprite(kTick, tickImage);
    atlas.registerSprite(kCross, crossImage);
    for (int story = 0; story < StoryModeConstants::kStoryCount; ++story)
        for (const std::string& team : StoryModeConstants::teamsOfStory(story)) registerFlag(atlas, team);
    for (int map = 0; map <= 5; ++map)
        for (const std::string& code : catalogue::teamsForContinent(map)) registerFlag(atlas, code);
    // Comes last so that the own flag wins if a team above has the same name.
    registerOwnFlag(atlas, world);
}

void refreshOwnTeamFlag(engine::World& world) {
    // Without an atlas in the world there is nothing to refresh.
    if (auto* atlas = world.system<engine::SpriteAtlas>()) registerOwnFlag(*atlas, world);
}

}  // namespace map_sprites
