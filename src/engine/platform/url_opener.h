#pragma once
// Opens a web page in the desktop's browser. The game puts one into the world as a service when
// it runs as a desktop program; tests and tools run without it, so nothing opens behind them.
#include <string>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the page could not be opened.
    virtual bool open(const std::string& url) = 0;
};

// Through SDL. Only http and https addresses are handed on; on a video driver with no desktop
// behind it (offscreen, dummy) nothing is opened and the call answers false.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace engine
