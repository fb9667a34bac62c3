#pragma once
namespace engine {
class World;
}

// Registers the menus' own screens (main menu, header bar, competition selection, settings) and
// the dialogs and tutorial pages they and other screens open, replacing their empty stand-ins.
void registerMenuScreens(engine::World& world);
