#pragma once
// The log file in the data directory: the warnings and errors of the last runs, so a player can
// send what went wrong. Small by design: a run writes at most kMaxRunBytes, and a file that has
// grown past kRotateBytes is moved to "<name>.1" (replacing the one before) at the next start.
// A run with nothing to report adds nothing. Written with plain appends (no fsync): it is a
// report, not player data.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"

namespace engine {

class RunLog {
public:
    static constexpr std::size_t kMaxRunBytes = 32 * 1024;
    static constexpr std::size_t kRotateBytes = 32 * 1024;

    // Starts receiving the engine's log lines (one RunLog at a time).
    explicit RunLog(std::filesystem::path file);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    const std::filesystem::path& file() const { return file_; }

private:
    void append(LogLevel level, const std::string& line);
    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
    bool failed_ = false;
    std::size_t written_ = 0;
};

}  // namespace engine
