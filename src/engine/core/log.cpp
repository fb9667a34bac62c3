/*
 * Sends each logged line to the live captures, then to the sink if one is set, then to stderr if
 * its level reaches the threshold. A capture joins the shared list when built and leaves it when
 * destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
LogLevel gStderrLevel = LogLevel::Info;
// A local static is built on first use, so a capture created during static initialisation still
// finds a ready list.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
std::function<void(LogLevel, const std::string&)>& sink() {
    static std::function<void(LogLevel, const std::string&)> s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void logLine(LogLevel level, const std::string& line) {
    for (LogCapture* c : captures()) c->lines_.push_back(line);
    if (sink()) sink()(level, line);
    // With the level at Warning, an Info line is kept off stderr but has already reached captures
    // and sink.
    if (level >= gStderrLevel) std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
}
void logInfo(const std::string& line) { logLine(LogLevel::Info, line); }
void logWarning(const std::string& line) { logLine(LogLevel::Warning, line); }
void logError(const std::string& line) { logLine(LogLevel::Error, line); }
void setStderrLogLevel(LogLevel level) { gStderrLevel = level; }
void setLogSink(std::function<void(LogLevel, const std::string&)> s) { sink() = std::move(s); }

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }
// Counts lines, not occurrences: a line holding the fragment twice adds 1.
int LogCapture::count(const std::string& fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

}  // namespace engine
