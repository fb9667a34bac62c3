/*
 * Checks the court number both when it is read and when it is written, so callers of the getter
 * receive only 0, 1 or 2.
 */
#include "profile/stadium_choice.h"

#include <string>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "profile/keys.h"

namespace stadiums {

bool isKnownStadium(int stadium) { return stadium >= 0 && stadium < kStadiumCount; }

int getSelectedStadium(const engine::SettingsStore& store) {
    const int stored = store.getInt(keys::SelectedStadium, kDefaultStadium);
    // The store is const here, so an unknown value stays in it and is logged again on each read
    // until a new choice is stored.
    if (isKnownStadium(stored)) return stored;
    engine::logWarning(std::string("Stadium: stored ") + keys::SelectedStadium + " = " + std::to_string(stored) +
                       " is not a court of this game; playing on court " + std::to_string(kDefaultStadium));
    return kDefaultStadium;
}

void setSelectedStadium(engine::SettingsStore& store, int stadium) {
    if (!isKnownStadium(stadium)) {
        // Logged before the replacement so that the line shows the refused number: 7 is reported,
        // then 0 is stored.
        engine::logWarning("Stadium: there is no court " + std::to_string(stadium) + "; court " +
                           std::to_string(kDefaultStadium) + " is kept instead");
        stadium = kDefaultStadium;
    }
    store.setInt(keys::SelectedStadium, stadium);
    store.save();  // the player's choice survives a crash
}

}  // namespace stadiums
