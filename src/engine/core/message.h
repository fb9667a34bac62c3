#pragma once
#include <string>
#include <variant>

namespace engine {

// The one argument a named message may carry (host answers carry a string).
using MessageArg = std::variant<std::monostate, int, float, std::string>;

inline std::string messageText(const MessageArg& a) {
    if (auto s = std::get_if<std::string>(&a)) return *s;
    if (auto i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&a)) return std::to_string(*f);
    return {};
}

}  // namespace engine
