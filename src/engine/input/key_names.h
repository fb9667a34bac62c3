#pragma once
// Keys by the names people write them with ("Space", "Escape", "Left", "F12", "Z", "0"), for
// automation scripts and tools. Names match without regard to case.
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_state.h"

namespace engine {

std::optional<Key> keyFromName(std::string_view name);
// The name keyFromName reads back; "?" for Key::Count.
std::string keyName(Key key);
// Every key name, comma-separated, for messages that list the choices.
std::string keyNameList();

}  // namespace engine
