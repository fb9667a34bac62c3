#pragma once
// Tweens set up on a screen object: enabling the component plays it from `from` to `to`,
// disabling it stops it where it is (the HUD switches its clock's pulse on and off this way).
// The first play waits for Start, so fields set right after addComponent are used.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenComponent : public Component {
public:
    float duration = 1.0f;
    float delay = 0.0f;
    std::string ease = "linear";
    LoopType loopStyle = LoopType::None;
    bool ignoreTimeScale = false;
    // When a LoopType::None run reaches `to`.
    std::function<void()> onFinished;

    // Plays from `from` again (the component must be enabled on an active object).
    void play();
    void stop();
    bool isPlaying() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    virtual TweenKind kind() const = 0;
    virtual glm::vec4 fromValue() const = 0;
    virtual glm::vec4 toValue() const = 0;
    virtual bool local() const { return true; }

private:
    TweenId id_ = 0;
};

class ScaleTween : public TweenComponent {
public:
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

protected:
    TweenKind kind() const override { return TweenKind::Scale; }
    glm::vec4 fromValue() const override { return glm::vec4(from, 0.0f); }
    glm::vec4 toValue() const override { return glm::vec4(to, 0.0f); }
};

// Local position unless isLocal is cleared.
class PositionTween : public TweenComponent {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool isLocal = true;

protected:
    TweenKind kind() const override { return TweenKind::Position; }
    glm::vec4 fromValue() const override { return glm::vec4(from, 0.0f); }
    glm::vec4 toValue() const override { return glm::vec4(to, 0.0f); }
    bool local() const override { return isLocal; }
};

// The alpha of the object's Tintable.
class AlphaTween : public TweenComponent {
public:
    float from = 1.0f;
    float to = 1.0f;

protected:
    TweenKind kind() const override { return TweenKind::Alpha; }
    glm::vec4 fromValue() const override { return glm::vec4(from, 0.0f, 0.0f, 0.0f); }
    glm::vec4 toValue() const override { return glm::vec4(to, 0.0f, 0.0f, 0.0f); }
};

// The whole tint of the object's Tintable.
class ColorTween : public TweenComponent {
public:
    glm::vec4 from{1.0f};
    glm::vec4 to{1.0f};

protected:
    TweenKind kind() const override { return TweenKind::Color; }
    glm::vec4 fromValue() const override { return from; }
    glm::vec4 toValue() const override { return to; }
};

}  // namespace engine
