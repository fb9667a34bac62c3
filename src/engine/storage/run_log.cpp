/*
 * Receives engine log lines through the log sink and appends the warnings and errors to a file
 * that is opened only when the first of them arrives. The constructor rotates an oversized file
 * before it installs the sink. The destructor removes the sink before closing the file, since the
 * sink's lambda holds `this`.
 */
#include "engine/storage/run_log.h"

#include <ctime>
#include <system_error>

namespace engine {

RunLog::RunLog(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (std::filesystem::file_size(file_, ec) >= kRotateBytes && !ec) {
        std::filesystem::path older = file_;
        older += ".1";
        std::filesystem::rename(file_, older, ec);
    }
    setLogSink([this](LogLevel level, const std::string& line) { append(level, line); });
}

RunLog::~RunLog() {
    setLogSink({});
    if (out_) std::fclose(out_);
}

void RunLog::append(LogLevel level, const std::string& line) {
    if (level == LogLevel::Info || failed_ || written_ >= kMaxRunBytes) return;
    if (!out_) {
        out_ = std::fopen(file_.c_str(), "ae");
        // Not logged: that would come straight back here. The game goes on without its log file.
        if (!out_) {
            failed_ = true;
            return;
        }
        char stamp[32] = "";
        const std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        written_ += static_cast<std::size_t>(std::fprintf(out_, "--- run of %s\n", stamp));
    }
    std::string text = (level == LogLevel::Error ? "error: " : "warning: ") + line;
    // The + 1 is the newline: with 32700 of 32768 bytes used, a 68-character text needs 69 and is
    // replaced. Raising written_ to the limit makes the first check of append drop later lines, so
    // the notice appears once.
    if (written_ + text.size() + 1 > kMaxRunBytes) {
        text = "(more lines left out: this run's part of the log is full)";
        written_ = kMaxRunBytes;
    } else {
        written_ += text.size() + 1;
    }
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

}  // namespace engine
