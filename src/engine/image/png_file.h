#pragma once
// PNG files for screenshots (and for reading them back in tools and tests).
#include <optional>
#include <string>

#include "engine/image/image.h"

namespace engine {

// False, with a log line, when the image is empty or the file cannot be written completely.
// Written to a temporary file first, so a failed write never leaves a truncated PNG behind.
bool writePng(const Image& image, const std::string& path);
// Any PNG converted to RGBA8; nothing (and a log line) when the file is missing or not a PNG.
std::optional<Image> readPng(const std::string& path);

}  // namespace engine
