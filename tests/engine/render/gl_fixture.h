#pragma once
// One small hidden window for all drawing tests of the process. Runs without a display through
// SDL's offscreen driver (EGL on llvmpipe); a machine without any GL skips these tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace render_test {

inline constexpr int kWidth = 160;
inline constexpr int kHeight = 120;

// A hidden window of `Width` x `Height` shared by one test suite; the tests skip without GL.
template <int Width, int Height>
class SizedGlWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keep a driver chosen by whoever runs us
        window_ = std::make_unique<engine::Window>();
        engine::WindowOptions options;
        options.width = Width;
        options.height = Height;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        engine::LogCapture quiet;
        if (!window_->open(options)) {
            skipReason_ = quiet.lines().empty() ? "no GL window" : quiet.lines().back();
            window_.reset();
        }
    }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "cannot create a GL 3.3 window here: " << skipReason_;
        window_->makeCurrent();
    }
    static engine::Window& window() { return *window_; }

private:
    static inline std::unique_ptr<engine::Window> window_;
    static inline std::string skipReason_;
};

using GlWindowTest = SizedGlWindowTest<kWidth, kHeight>;

}  // namespace render_test
