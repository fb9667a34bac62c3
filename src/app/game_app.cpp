/*
 * Builds the running game and drives it frame by frame. The constructor wires everything in order
 * of need: data directory and log, profile store, world, the services the world borrows, then
 * systems and content. After that one of start, startMatch or openVersus picks the first scene or
 * screen, and frame is called repeatedly, by runHeadless or by whoever runs the window. Saves are
 * queued during a frame and written at its end; trouble with the profile becomes a pending notice
 * that waits for a screen able to show it. shutdown writes what is left and must come before the
 * world goes.
 */
#include "app/game_app.h"

#include <chrono>
#include <random>
#include <thread>

#include "ads/cross_promo_xml_data.h"
#include "ads/host_bridge.h"
#include "app/data_dir.h"
#include "competitions/setup/versus_menu.h"
#include "content/game_textures.h"
#include "content/hud_sprites.h"
#include "content/map_sprites.h"
#include "content/menu_sprites.h"
#include "content/setup_sprites.h"
#include "content/squad_sprites.h"
#include "content/trophy_sprites.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/host_system.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/window.h"
#include "engine/render/texture_registry.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_notes.h"
#include "engine/storage/run_log.h"
#include "engine/storage/save_queue.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/sprite_atlas.h"
#include "localisation/label_localizer.h"
#include "match/basket_match_scene.h"
#include "match/presentation/camera/camera_game.h"
#include "match/rules/strength_table.h"
#include "match/rules/team_management_script.h"
#include "menus/dialogs/toast_dialog.h"
#include "menus/menu_scenes.h"
#include "menus/shared/menu_music_controller.h"
#include "profile/game_context.h"

// Must run before registerGameContent, which looks up the SpriteAtlas added here and registers no
// sprites without it.
void addGameSystems(engine::World& world) {
    // Input first: its hook forgets last frame's key edges before any feeder writes this frame's.
    world.addSystem(std::make_unique<engine::InputState>());
    world.addSystem(std::make_unique<engine::PhysicsWorld>());
    world.addSystem(std::make_unique<engine::AnimationSystem>());
    world.addSystem(std::make_unique<engine::TweenSystem>());
    world.addSystem(std::make_unique<engine::AudioSystem>());
    world.addSystem(std::make_unique<engine::SpriteAtlas>());
}

void registerGameContent(engine::World& world) {
    registerMenuScenes(world);
    registerScreenResources(world);
    registerBasketMatchScene(world);
    // A world without an atlas still gets its scenes and screens.
    if (auto* atlas = world.system<engine::SpriteAtlas>()) {
        registerHudSprites(*atlas);
        registerSquadSprites(*atlas);
        registerSetupSprites(*atlas);
        registerMenuSprites(*atlas);
        registerTrophySprites(*atlas);
        map_sprites::registerMapSprites(*atlas, world);
    }
}

namespace {
std::uint64_t freshSeed() {
    std::random_device rd;
    // Each draw fills 32 bits: the first becomes the upper half of the seed, the second the lower.
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

// The hooks keep a plain pointer to the world, so they may be called only while it lives. The
// music controller is looked up at each call instead of being kept, and without one, play and stop
// do nothing.
void wireAudioHooks(GameContext& ctx, engine::World& world) {
    engine::World* w = &world;
    ctx.audio.activeSceneName = [w] { return w->activeSceneName(); };
    ctx.audio.playMenuMusic = [w] {
        if (auto* m = MenuMusicController::instance(*w)) m->play();
    };
    ctx.audio.stopMenuMusic = [w] {
        if (auto* m = MenuMusicController::instance(*w)) m->stop();
    };
}
}  // namespace

namespace {
// What the player reads in the toast.
constexpr const char* kProfileStartedAfresh = "存档无法读取，已重新开始";
constexpr const char* kProgressNotSaved = "无法保存进度";
constexpr const char* kLogFileName = "opencourt.log";
}  // namespace

GameApp::GameApp(const CommandLine& cl) {
    dataDir_ = resolveDataDir(cl.dataDir);
    // The seed is settled before the log line below, so even a randomly seeded run can be repeated
    // with --seed.
    seed_ = cl.seed ? *cl.seed : freshSeed();
    runLog_ = std::make_unique<engine::RunLog>(dataDir_ / kLogFileName);
    engine::logInfo("Open Court " OC_VERSION ", data directory " + dataDir_.string() + ", seed " +
                    std::to_string(seed_));
    engine::resetFileNotes();
    engine::removeStaleTemporaryFiles(dataDir_);
    store_ = std::make_unique<engine::SettingsStore>(dataDir_);
    if (store_->startedAfresh()) {
        engine::logError("The profile could not be read and was started afresh; the damaged copies are kept in " +
                         dataDir_.string());
        pendingNotice_ = kProfileStartedAfresh;
        // This notice holds back until the main menu; the one for failed saves further down may
        // appear in whichever scene has a UI.
        noticeNeedsMainMenu_ = true;
    }
    // Every save a frame asks for lands once, at the frame's end.
    engine::saveQueue().setDeferring(true);
    // The listener captures this, so shutdown has to clear it before the object dies. A failed
    // save replaces a notice still waiting, as there is room for one only.
    engine::setSaveHealthListener([this](engine::SaveHealth health, const std::filesystem::path&) {
        if (health != engine::SaveHealth::NotSaving) return;
        engine::logError("Progress is not being saved: the data directory " + dataDir_.string() + " cannot be written");
        pendingNotice_ = kProgressNotSaved;
        noticeNeedsMainMenu_ = false;
    });
    world_ = std::make_unique<engine::World>(seed_);
    textures_ = std::make_unique<engine::TextureRegistry>();
    registerGameTextures(*textures_);
    world_->setService<engine::TextureRegistry>(textures_.get());
    // The context works on the store and on the world's random source, so both have to exist
    // first.
    context_ = std::make_unique<GameContext>(*store_, world_->random());
    world_->setService<GameContext>(context_.get());
    wireAudioHooks(*context_, *world_);
    localisation_ = std::make_unique<GameLocalisation>(*world_, cl.lang);
    browser_ = std::make_unique<engine::DesktopUrlOpener>();
    world_->setService<engine::UrlOpener>(browser_.get());

    auto host = engine::makeHostActivity(cl.host);
    // The host moves into the system, so from here on it is reached through hostSystem, as the
    // bridge does.
    auto& hostSystem = world_->addSystem(std::make_unique<engine::HostSystem>(*world_, std::move(host)));
    hostBridge_ = std::make_unique<HostBridge>(hostSystem.host());
    world_->setService<HostBridge>(hostBridge_.get());

    addGameSystems(*world_);
    registerGameContent(*world_);
    // The promotion list is fetched once a run, in the background.
    world_->createObject("CrossPromoXmlData").addComponent<CrossPromoXmlData>();
}

// shutdown needs the store, so it goes first. Resetting the world by hand also makes it go before
// the context and the host bridge, which it holds as services; member order alone would destroy
// those two earlier.
GameApp::~GameApp() {
    shutdown();
    world_.reset();  // its renderer goes while the window's GL context still exists
}

engine::Window* GameApp::openWindow(bool fullscreen, int width, int height, bool vsync) {
    // Later calls return the same window and ignore their arguments.
    if (window_) return window_.get();
    auto window = std::make_unique<engine::Window>();
    engine::WindowOptions options;
    options.fullscreen = fullscreen;
    options.width = width;
    options.height = height;
    options.vsync = vsync;
    // window_ is set only after a successful open, so a failed try leaves nothing behind and can
    // be repeated.
    if (!window->open(options)) return nullptr;
    window_ = std::move(window);
    return window_.get();
}

void GameApp::shutdown() {
    // main calls this and the destructor calls it again; the flag makes the second call do
    // nothing.
    if (shutDown_) return;
    shutDown_ = true;
    // Queued saves go out while the listener is still set. Deferring is then turned off, as no
    // later frame will flush the queue, and a failure of the last profile save is only logged,
    // since no screen is left to show it.
    engine::saveQueue().flush();
    engine::saveQueue().setDeferring(false);
    engine::setSaveHealthListener({});
    if (store_ && store_->dirty()) {
        if (store_->saveIfDirty())
            engine::logInfo("Profile saved on exit");
        else
            engine::logError("Could not save the profile on exit; the last good copy is kept");
    }
}

void GameApp::start() { world_->loadScene(0); }

namespace {
// Any name other than "tournament" means a quick match; the command line has already refused other
// words.
GameMode modeNamed(const std::string& mode) {
    return mode == "tournament" ? GameMode::TOURNAMENT : GameMode::QUICK_MATCH;
}
// The opponent's row when a match starts without its pre-match screen: a full four rounds.
constexpr int kDirectMatchStrengthRow = 8;
}  // namespace

void GameApp::startMatch(const std::string& mode, const std::optional<std::string>& cameraView) {
    // Mode, menu state and strength are set before the scene is asked for, so they are in place
    // when it gets built.
    context_->modes.mode = modeNamed(mode);
    context_->menu.state = MenuManagerState::MenuState::HUD_MENU;
    // Without the pre-match screen nothing wrote the opponent's strength (a quick match would
    // last zero rounds).
    applyOpponentStrength(TeamManagementScript::of(*world_), kDirectMatchStrengthRow);
    world_->loadScene("Basket_Match");
    // Asked for at frame count 10, the view is applied once the count reaches 13. Without a view
    // given, this also clears an older request.
    startCameraView_ = cameraView;
    // The scene is built at the end of the next frame and started in the one after.
    startCameraFrame_ = world_->frameCount() + 3;
}

// Puts the menu straight into the world without loading a scene, and leaves the opponent's
// strength to that screen, unlike startMatch.
void GameApp::openVersus(const std::string& mode) {
    context_->modes.mode = modeNamed(mode);
    context_->menu.state = MenuManagerState::MenuState::VERSUS_MENU;
    world_->instantiate(kVersusMenuPath);
}

void GameApp::applyStartCameraView() {
    if (!startCameraView_ || world_->frameCount() < startCameraFrame_) return;
    if (Camera_Game* cam = Camera_Game::of(*world_)) cam->setCameraStateByName(*startCameraView_);
    // Cleared whether or not a camera was found, so the view is set once and the player can change
    // it afterwards.
    startCameraView_.reset();
}

void GameApp::frame(float deltaSeconds) {
    // The tick comes first so that the camera view lands on top of what the scene chose in it. The
    // notice comes after the flush, so a save failure reported there can be shown in the same
    // frame.
    world_->tick(deltaSeconds);
    applyStartCameraView();
    engine::saveQueue().flush();
    showPendingNotice();
}

// Called every frame; the text stays pending until no scene load is under way and an object tagged
// UI exists, then it is shown once and cleared.
void GameApp::showPendingNotice() {
    if (pendingNotice_.empty() || world_->sceneLoadPending()) return;
    if (noticeNeedsMainMenu_ && world_->activeSceneName() != "MainMenuScene") return;
    if (!world_->findWithTag("UI")) return;
    engine::logInfo("Telling the player: " + pendingNotice_);
    ToastDialogManager::open(*world_, pendingNotice_);
    pendingNotice_.clear();
}

void GameApp::runHeadless(std::optional<std::int64_t> frames, bool paced, const std::atomic<bool>* stop) {
    constexpr float kFrame = 1.0f / 60.0f;
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (std::int64_t n = 0; !frames || n < *frames; ++n) {
        // Checked before each frame, so a stop signal lets the current frame finish, saves
        // included.
        if (world_->quitRequested() || (stop && stop->load())) break;
        frame(kFrame);
        if (paced) {
            // The deadline moves on from the last deadline, not from the present time, so small
            // delays do not add up. After a first frame of 50 ms the deadlines 16.7, 33.3 and 50
            // have passed, and the next frames run without sleeping until they catch up.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
}
