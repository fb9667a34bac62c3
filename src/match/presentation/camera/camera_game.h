#pragma once
// Camera_Game: drives the match's main camera (the object that carries the match controller).
// It follows the ball carrier, or the ball when it is free, in one of several views, easing a
// fixed fraction of the way toward its goal every frame instead of jumping. The behind-the-player
// view frames shots, passes and baskets from three flags the play code raises and clears
// (isShooting, isPassing, isScored). Objects between the ball and the camera are made see-through.
//
// All of it is transform math on the camera's own object, so it runs the same headless; the
// renderer reads the resulting pose and near clip plane from the engine::Camera on that object.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "match/rules/match_cues.h"

namespace engine {
class Camera;
class Slider;
class World;
}  // namespace engine

class InGameState;
class Sphere;

class Camera_Game : public engine::Component, public MatchCueListener {
public:
    enum class CameraState {
        ABOVE = 0,
        NORMAL = 1,
        FAR = 2,
        BEHIND = 3,
        LOW_CAMERA = 4,
    };

    // The current view. One camera runs per match; every start sets it again, so it is kept on
    // the camera rather than carried across scene loads.
    CameraState state = CameraState::NORMAL;

    // Optional sliders holding the horizontal / vertical offset (value = |offset| / 100). When
    // present they are read every frame, so a visible slider lets the player tune the view;
    // without them the view's own offsets are used.
    engine::Ref<engine::Slider> camX;
    engine::Ref<engine::Slider> camY;

    engine::Ref<InGameState> inGame;
    bool isShooting = true;                   // a shot is in the air
    bool isPassing = false;                   // a pass is in the air
    bool isScored = false;                    // a basket was just scored
    engine::Ref<engine::GameObject> mainCam;  // the camera's own object
    engine::Ref<engine::Camera> thisCamera;   // for the near clip plane
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> ballOwner;  // the last non-empty owner
    glm::vec3 target{0.0f};                     // current subject (ball or owner position)
    glm::vec3 targetOffsetPos{0.0f};            // view offset from the subject
    glm::vec3 oldPos{0.0f};                     // camera position at the start of the frame
    glm::vec3 oldTarget{0.0f};                  // smoothed look-at point
    engine::Ref<Sphere> sphere;
    float smoothTime = 0.1f;  // rotation blend of the throw-in view

    // The number the HUD's camera label shows, 1..3; it moves with the camera button.
    int cameraCount = 1;

    // --- Component callbacks ---
    void Awake() override;
    void Start() override;
    void Update() override;

    // The play raises and clears the shot, pass and basket flags through the match cues; only
    // the camera of the object tagged "MainCamera" takes them.
    void onMatchCue(MatchCue cue) override;
    bool viewIsBehind() const override;

    // --- Operations ---
    // Applies the current view's offset (and near clip plane where the view sets one), then
    // writes |offset x| / 100 and |offset y| / 100 into the sliders.
    void updateCameraStates();
    // Makes every renderer between the ball and the camera see-through.
    void raycastCamera();

    // The camera button: cameraCount 1 -> 2 -> 3 -> 1, the view NORMAL -> LOW_CAMERA -> BEHIND
    // -> NORMAL (any other view -> NORMAL), and the new view applied. True when the count went up
    // (the tutorial counts those presses), false when it wrapped back to 1.
    bool cycleCameraView();
    // Sets and applies a view (the HUD's start chooses one this way).
    void setCameraState(CameraState view);
    // Sets and applies a view by name: "normal", "low", "behind", "above", "far" (or the enum
    // names, any case). An unknown name logs a line, keeps the current view and answers false.
    bool setCameraStateByName(const std::string& name);

    static std::optional<CameraState> cameraStateFromName(const std::string& name);
    static const char* cameraStateName(CameraState view);
    // The camera component on the object tagged "MainCamera", or nullptr.
    static Camera_Game* of(engine::World& world);

private:
    void behindStep(const glm::vec3& offset);
    glm::vec3 ringPosition(const std::string& ringTag, bool& found) const;
    void setNearClip(float value);
    bool warnedNoRing_ = false;
};
