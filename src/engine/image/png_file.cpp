/*
 * Converts between Image and PNG files with libpng's simplified API, where one png_image holds the
 * settings, the state and the error message. Writing runs encode, flush, close and rename in that
 * order, and a failure at any of these steps deletes the temporary file; only the rename touches
 * the target. Reading takes the header first, checks the size, and then decodes straight into the
 * image's own buffer.
 */
#include "engine/image/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

bool writePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        logError("PNG: nothing to write to " + path + " (empty image)");
        return false;
    }
    // Write beside the target and rename: a crash or a full disk never leaves half a PNG.
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        logError("PNG: cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGBA;
    // The zero stride means tightly packed rows, which is how Image stores them.
    const bool encoded = png_image_write_to_stdio(&png, f, 0, image.data(), 0, nullptr) != 0;
    std::string why = encoded ? "" : png.message;
    png_image_free(&png);
    // Buffered bytes may fail to reach the disk only here or at the close, so both results count;
    // why keeps the first failure.
    const bool flushed = std::fflush(f) == 0;
    if (encoded && !flushed) why = std::strerror(errno);
    const bool closed = std::fclose(f) == 0;
    if (encoded && flushed && !closed) why = std::strerror(errno);
    if (!encoded || !flushed || !closed) {
        logError("PNG: writing " + path + " failed: " + why);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Logged before the removal, which reuses ec and overwrites its message.
        logError("PNG: cannot move " + temp + " to " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<Image> readPng(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        logError("PNG: cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    // Checked before building the Image, which would refuse such a size and come back empty.
    if (png.width > static_cast<png_uint_32>(Image::kMaxSide) ||
        png.height > static_cast<png_uint_32>(Image::kMaxSide)) {
        logError("PNG: " + path + " is too large (" + std::to_string(png.width) + "x" + std::to_string(png.height) +
                 ")");
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    // The empty test comes first so that libpng never decodes into a buffer of no bytes.
    if (image.empty() || !png_image_finish_read(&png, nullptr, image.data(), 0, nullptr)) {
        logError("PNG: cannot decode " + path + ": " +
                 (image.empty() ? std::string("empty image") : std::string(png.message)));
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
