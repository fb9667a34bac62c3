// Which font the game picks: the override, a Chinese font through fontconfig, any font, or none.
// The fallbacks are exercised with fontconfig pointed at small configurations of our own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/text/font_locator.h"

using namespace engine;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as the string
    // literals used here do. The old value is copied before the change, because setenv may
    // invalidate what getenv returned. No value means that the variable is removed for the test.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Runs the tool through the shell with its output thrown away; exit status 0 means that it is
// installed.
bool haveFontconfig() { return std::system("fc-match --version >/dev/null 2>&1") == 0; }

// Writes a configuration that lists at most one font directory, so fonts installed elsewhere on
// the machine stay out of the search. The cache gets a directory of its own, and the file is
// complete on return because the stream closes then.
std::filesystem::path writeConfig(const std::string& name, const std::string& fontDir) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("oc-fontconfig-" + name);
    std::filesystem::create_directories(dir / "cache");
    const auto file = dir / "fonts.conf";
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    if (!fontDir.empty()) out << "  <dir>" << fontDir << "</dir>\n";
    out << "  <cachedir>" << (dir / "cache").string() << "</cachedir>\n</fontconfig>\n";
    return file;
}

const char* kNoChinese = "No Chinese font found; install the Debian package fonts-wqy-microhei (or set OPENCOURT_FONT)";

TEST(FontLocator, OverrideWinsWhenReadable) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "oc-override-font.ttf";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // lookup. It is no font, which shows that the override is tested for being readable and not
    // for its contents.
    std::ofstream(file) << "not checked here";
    ScopedEnv env("OPENCOURT_FONT", file.string());
    EXPECT_EQ(locateFont().path, file.string());
}

TEST(FontLocator, UnreadableOverrideIsReportedAndSkipped) {
    // After rejecting the override the lookup goes on to fontconfig, so the tools are needed here,
    // unlike in the test above.
    if (!haveFontconfig()) GTEST_SKIP() << "fontconfig's tools are not installed";
    ScopedEnv env("OPENCOURT_FONT", "/no/such/font.ttf");
    LogCapture log;
    const FontChoice choice = locateFont();
    EXPECT_TRUE(log.contains("OPENCOURT_FONT names no readable font file: /no/such/font.ttf"));
    EXPECT_NE(choice.path, "/no/such/font.ttf");
}

TEST(FontLocator, WithoutChineseFontSaysWhatToInstallAndTakesAnother) {
    if (!haveFontconfig()) GTEST_SKIP() << "fontconfig's tools are not installed";
    const std::string latinDir = "/usr/share/fonts/truetype/dejavu";
    if (!std::filesystem::is_directory(latinDir))
        GTEST_SKIP() << "no DejaVu fonts to stand in for a Latin-only machine";
    // A variable set on the tester's machine would win over the configuration, so it is removed
    // first.
    ScopedEnv noOverride("OPENCOURT_FONT", std::nullopt);
    ScopedEnv config("FONTCONFIG_FILE", writeConfig("latin", latinDir).string());
    LogCapture log;
    const FontChoice choice = locateFont();
    // Exactly one report is allowed, even though the lookup goes on to another font.
    EXPECT_EQ(log.count(kNoChinese), 1);
    EXPECT_FALSE(choice.chinese);
    // The path must begin with the one configured directory, which proves that the fallback came
    // from this configuration.
    EXPECT_EQ(choice.path.rfind(latinDir, 0), 0u) << choice.path;
}

TEST(FontLocator, WithNoFontAtAllAnswersEmpty) {
    if (!haveFontconfig()) GTEST_SKIP() << "fontconfig's tools are not installed";
    ScopedEnv noOverride("OPENCOURT_FONT", std::nullopt);
    ScopedEnv config("FONTCONFIG_FILE", writeConfig("empty", "").string());
    LogCapture log;
    const FontChoice choice = locateFont();
    EXPECT_TRUE(choice.path.empty()) << choice.path;
    // Both messages are expected, since the search for a Chinese font fails before the search for
    // any font does.
    EXPECT_TRUE(log.contains(kNoChinese));
    EXPECT_TRUE(log.contains("No font found at all; labels will show no text"));
}

TEST(FontLocator, FindsTheChineseFontWhenInstalled) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc") || !haveFontconfig())
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    // FONTCONFIG_FILE is left alone here, so the lookup uses the machine's own configuration.
    ScopedEnv noOverride("OPENCOURT_FONT", std::nullopt);
    LogCapture log;
    const FontChoice choice = locateFont();
    EXPECT_TRUE(choice.chinese);
    EXPECT_FALSE(log.contains(kNoChinese));
}

}  // namespace
