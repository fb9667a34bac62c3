// make_icons OUT_DIR SIZE...: writes the game's icon as OUT_DIR/NxN/opencourt.png at each size
// (pixels). Run by the build with the icon theme's sizes; the PNGs are never kept in the
// repository.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/app_icon.h"
#include "engine/image/png_file.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        const int size = std::atoi(word.c_str());
        if (std::to_string(size) != word || size < 1 || size > 1024) {
            std::fprintf(stderr, "make_icons: '%s' is not an icon size (1..1024)\n", argv[i]);
            return 2;
        }
        const std::string dir = word + "x" + word;
        std::error_code ec;
        std::filesystem::create_directories(out / dir, ec);
        if (ec || !engine::writePng(paintAppIcon(size), (out / dir / "opencourt.png").string())) {
            std::fprintf(stderr, "make_icons: cannot write the %s icon in %s\n", dir.c_str(), out.c_str());
            return 1;
        }
    }
    return 0;
}
