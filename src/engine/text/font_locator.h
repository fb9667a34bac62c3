#pragma once
// Which font file the game's text uses. The UI texts are Chinese, so a font with Chinese glyphs
// is wanted: $OPENCOURT_FONT when it names a readable file, else fontconfig's best match for
// "sans:lang=zh-cn" when it covers Chinese. Without one it logs
// "No Chinese font found; install the Debian package fonts-wqy-microhei (or set OPENCOURT_FONT)"
// and takes any font fontconfig finds; with none at all the path is empty (labels draw nothing).
#include <string>

namespace engine {

struct FontChoice {
    std::string path;      // empty: no font at all
    bool chinese = false;  // the font covers Chinese
};

FontChoice locateFont();

}  // namespace engine
