#pragma once
// The running game: profile store, engine world, shared game state, host and every scene and
// screen, wired once. The window and the headless runner drive the same object.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"

namespace engine {
class RunLog;
class SettingsStore;
class World;
class HostSystem;
class Window;
class TextureRegistry;
class UrlOpener;
}  // namespace engine
class GameContext;
class GameLocalisation;
class HostBridge;

class GameApp {
public:
    explicit GameApp(const CommandLine& commandLine);
    // An orderly exit: every save still pending, and whatever the store holds that is not yet on
    // disk, is written.
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Loads the first scene (the splash).
    void start();
    // Opens straight into a match of `mode` ("quick" or "tournament"), skipping the menus;
    // `cameraView` ("normal", "low", "behind") replaces the view the match starts with.
    void startMatch(const std::string& mode, const std::optional<std::string>& cameraView = std::nullopt);
    // Opens the pre-match screen of a match of `mode` (quick or tournament), as the competition
    // menus do before a match.
    void openVersus(const std::string& mode);
    // One frame; the saves it asked for are written at its end (one write per file).
    void frame(float deltaSeconds);
    // Runs frames of 1/60 s until `frames` have run (when given) or a quit was asked for.
    // `paced` sleeps to hold 60 frames a second, as a game would; tools run unpaced.
    void runHeadless(std::optional<std::int64_t> frames, bool paced, const std::atomic<bool>* stop = nullptr);
    void shutdown();

    // The window the game shows in, opened on first use; nullptr (and a log line) when none
    // can be made. It outlives the world, whose renderer draws into it.
    // `vsync` off lets tools that count frames run as fast as the machine draws.
    engine::Window* openWindow(bool fullscreen, int width = 1280, int height = 720, bool vsync = true);

    engine::World& world() { return *world_; }
    GameContext& context() { return *context_; }
    engine::SettingsStore& store() { return *store_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::uint64_t seed() const { return seed_; }

    // What the player is told on screen, once a menu is up (a toast): "" when nothing.
    const std::string& pendingNotice() const { return pendingNotice_; }

private:
    void showPendingNotice();
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::RunLog> runLog_;  // first: it records the start-up's warnings too
    std::string pendingNotice_;
    bool noticeNeedsMainMenu_ = false;
    std::uint64_t seed_ = 1;
    std::unique_ptr<engine::SettingsStore> store_;
    // A camera view asked for on the command line, applied once the match's own starts have
    // chosen theirs (the camera and the HUD each pick a view on their first frame).
    void applyStartCameraView();
    std::optional<std::string> startCameraView_;
    std::int64_t startCameraFrame_ = 0;
    std::unique_ptr<engine::Window> window_;             // declared before the world: destroyed after it
    std::unique_ptr<engine::TextureRegistry> textures_;  // the world's textures; outlives the world
    std::unique_ptr<GameLocalisation> localisation_;     // the world's texts; outlives the world
    std::unique_ptr<engine::UrlOpener> browser_;         // pages open in the desktop's browser
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<GameContext> context_;
    std::unique_ptr<HostBridge> hostBridge_;
    bool shutDown_ = false;
};

// Registers every scene and screen resource of the game in `world`.
void registerGameContent(engine::World& world);
// The engine systems a game world runs with (physics, animation, audio), headless-safe.
void addGameSystems(engine::World& world);
