#pragma once
// FlagScript: hands the player's team name to the match. When created and whenever enabled it
// becomes the shared instance and copies mySelectedTeam into team1Name, which the flags read.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"

class FlagScript : public engine::Component {
public:
    static inline engine::Ref<FlagScript> share;  // the last enabled instance
    engine::MaterialRef ownFlag;                  // kept for the scene; nothing reads them
    engine::MaterialRef OppFlag;

    void Awake() override;
    void OnEnable() override;

private:
    void handOver();
};
