#pragma once
// The engine's log: plain lines to stderr, and to any sink a test installs to read them back.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void logInfo(const std::string& line);
void logWarning(const std::string& line);
void logError(const std::string& line);
void logLine(LogLevel level, const std::string& line);

// Lines below this level are not printed to stderr (sinks still see every line).
void setStderrLogLevel(LogLevel level);

// One extra receiver of every line with its level (the game's log file); empty to remove it.
void setLogSink(std::function<void(LogLevel, const std::string&)> sink);

// Receives every line logged while it is alive. Tests use it to check the exact log lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    int count(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void logLine(LogLevel, const std::string&);
    std::vector<std::string> lines_;
};

}  // namespace engine
