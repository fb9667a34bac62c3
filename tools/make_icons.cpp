// make_icons OUT_DIR: writes the game's icon as OUT_DIR/NxN/opencourt.png at every size of the
// icon theme. Run by the build; the PNGs are never kept in the repository.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/app_icon.h"
#include "engine/image/png_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    for (int size : appIconSizes()) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        std::error_code ec;
        std::filesystem::create_directories(out / dir, ec);
        if (ec || !engine::writePng(paintAppIcon(size), (out / dir / "opencourt.png").string())) {
            std::fprintf(stderr, "make_icons: cannot write the %s icon in %s\n", dir.c_str(), out.c_str());
            return 1;
        }
    }
    return 0;
}
