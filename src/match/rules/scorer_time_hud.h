#pragma once
// ScorerTimeHUD: the match clock on the object tagged "Timer". It runs only in live play; the
// controller reads minutes to find the round breaks, and the label counts down from tempFactor.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"

class InGameState;

class ScorerTimeHUD : public engine::Component {
public:
    float timeMatch = 0.0f;  // clock units: 120 per clock minute, 2 per clock second
    int minutes = 0;
    int seconds = 0;
    // Clock speed. 25 gives a round of 160 s of live play at the default game-time setting 3.
    float TRANSFORM_TIME = 25.0f;
    bool isTimeRunning = true;
    int timeFactor = 3;   // the game-time setting 1..5, read when the clock starts
    int tempFactor = 80;  // minutes shown at the start

    // The clock's label (on this object) and whether its pulsing scale tween is on; the
    // controller turns both on during extra time.
    engine::Ref<engine::Label> label;
    bool scaleTweenEnabled = false;

    void Start() override;
    void Update() override;

    // Recomputes minutes and seconds from timeMatch, and the label text.
    void refresh();
    // The time left as the label shows it, "mm:ss".
    std::string timeLeftText() const;

private:
    engine::Ref<InGameState> inGame_;
};
