#pragma once
// A number that is the whole word: "12" yes; "12abc", "", " 12" no. For command-line words and
// script arguments.
#include <charconv>
#include <string>
#include <system_error>

template <class T>
bool parseWholeWord(const std::string& word, T& out) {
    if (word.empty()) return false;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}
