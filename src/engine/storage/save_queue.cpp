#include "engine/storage/save_queue.h"

#include <algorithm>

namespace engine {

bool SaveQueue::request(const std::filesystem::path& path, Write write) {
    if (!deferring_) return write();
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.first == path; });
    if (it != pending_.end())
        it->second = std::move(write);
    else
        pending_.emplace_back(path, std::move(write));
    return true;
}

bool SaveQueue::cancel(const std::filesystem::path& path) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.first == path; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    return true;
}

bool SaveQueue::flush() {
    // Taken out first: a write is free to ask for another save, which waits for the next flush.
    auto batch = std::move(pending_);
    pending_.clear();
    bool all = true;
    for (auto& [path, write] : batch) all = write() && all;
    return all;
}

SaveQueue& saveQueue() {
    static SaveQueue queue;
    return queue;
}

}  // namespace engine
