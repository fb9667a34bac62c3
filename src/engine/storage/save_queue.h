#pragma once
// Saves asked for during a frame, written once each at the frame's end.
//
// Game code saves after each change it makes (so a crash loses little), and one screen may make
// dozens of changes in a frame. While the game loop defers, each file's saves of a frame become
// one atomic write of its newest content, before the next frame starts; the crash guarantees of
// each write are those of writeFileAtomically. Outside the game loop (tests, tools) nothing is
// deferred and every save is written at once.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class SaveQueue {
public:
    using Write = std::function<bool()>;

    void setDeferring(bool on) { deferring_ = on; }
    bool deferring() const { return deferring_; }

    // Runs `write` now, or keeps it for flush() when deferring: a later request for the same path
    // replaces one still pending, in its place in the order. Answers the write's result, or true
    // when it was kept.
    bool request(const std::filesystem::path& path, Write write);
    // Removes a pending request without running it (its owner is going away and writes itself).
    bool cancel(const std::filesystem::path& path);
    // Writes everything pending, in the order first asked; false when any write failed (each
    // failure is logged by the write itself).
    bool flush();
    std::size_t pending() const { return pending_.size(); }

private:
    bool deferring_ = false;
    std::vector<std::pair<std::filesystem::path, Write>> pending_;
};

// The game's one queue.
SaveQueue& saveQueue();

}  // namespace engine
