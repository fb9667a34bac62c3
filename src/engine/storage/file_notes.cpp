/*
 * Keeps in-memory notes on save files for the whole process; nothing here touches the disk. The
 * functions all work on the one Notes object behind notes() and take no lock, so calls from
 * several threads need ordering from outside. Entries are keyed by the path as given, without
 * resolving it: a/b and a/./b are two files here.
 */
#include "engine/storage/file_notes.h"

#include <map>
#include <set>
#include <utility>

namespace engine {
namespace {

struct Notes {
    std::map<std::filesystem::path, std::string> protectedFiles;
    std::set<std::pair<std::filesystem::path, std::string>> reported;
    std::set<std::filesystem::path> failing;
    std::map<std::filesystem::path, std::uint32_t> goodContent;
    std::function<void(SaveHealth, const std::filesystem::path&)> listener;
};

Notes& notes() {
    static Notes n;
    return n;
}

}  // namespace

void protectFile(const std::filesystem::path& path, const std::string& why) { notes().protectedFiles[path] = why; }

std::string protectedBecause(const std::filesystem::path& path) {
    auto it = notes().protectedFiles.find(path);
    return it == notes().protectedFiles.end() ? std::string() : it->second;
}

bool noteOnce(const std::filesystem::path& path, const std::string& topic) {
    return notes().reported.emplace(path, topic).second;
}

void clearNote(const std::filesystem::path& path, const std::string& topic) { notes().reported.erase({path, topic}); }

bool isNoted(const std::filesystem::path& path, const std::string& topic) {
    return notes().reported.count({path, topic}) != 0;
}

void rememberGoodContent(const std::filesystem::path& path, std::uint32_t checksum) {
    notes().goodContent[path] = checksum;
}

bool isKnownGoodContent(const std::filesystem::path& path, std::uint32_t checksum) {
    auto it = notes().goodContent.find(path);
    return it != notes().goodContent.end() && it->second == checksum;
}

void reportSaveResult(const std::filesystem::path& path, bool saved) {
    Notes& n = notes();
    // Health covers the whole set, not this path. With A and B failing, a saved A leaves B in the
    // set and the listener hears nothing; saving B then empties it and reports Saving with B's
    // path.
    const bool wasHealthy = n.failing.empty();
    if (saved)
        n.failing.erase(path);
    else
        n.failing.insert(path);
    const bool healthy = n.failing.empty();
    if (healthy != wasHealthy && n.listener) n.listener(healthy ? SaveHealth::Saving : SaveHealth::NotSaving, path);
}

void setSaveHealthListener(std::function<void(SaveHealth, const std::filesystem::path&)> listener) {
    notes().listener = std::move(listener);
}

// Also drops the listener, which must be set again afterwards.
void resetFileNotes() { notes() = Notes{}; }

}  // namespace engine
