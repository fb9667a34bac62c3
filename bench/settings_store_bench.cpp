// Costs of the settings store: reads and writes in memory, and a durable save of a typical store.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/file_system_ops.h"
#include "engine/storage/settings_store.h"
#include "frame_times.h"

namespace {

constexpr int kKeys = 200;

std::vector<std::string> keyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Players" + std::to_string(i) + "_unlocked");
    return keys;
}

void fill(engine::SettingsStore& store, const std::vector<std::string>& keys) {
    for (int i = 0; i < kKeys; ++i) {
        if (i % 3 == 0)
            store.setInt(keys[i], i);
        else if (i % 3 == 1)
            store.setFloat(keys[i], static_cast<float>(i) * 0.5f);
        else
            store.setString(keys[i], "team " + std::to_string(i) + " 我方队");
    }
}

class ScratchDir {
public:
    ScratchDir() : path_(std::filesystem::temp_directory_path() / ("oc-settings-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_SettingsGetInt(benchmark::State& state) {
    const auto keys = keyNames();
    engine::SettingsStore store;
    fill(store, keys);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(keys[i], -1));
        i = (i + 3) % keys.size();  // the int keys
    }
}
BENCHMARK(BM_SettingsGetInt);

void BM_SettingsSetInt(benchmark::State& state) {
    const auto keys = keyNames();
    engine::SettingsStore store;
    fill(store, keys);
    std::int32_t v = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        store.setInt(keys[i], ++v);
        i = (i + 3) % keys.size();
    }
}
BENCHMARK(BM_SettingsSetInt);

void BM_SettingsSetString(benchmark::State& state) {
    const auto keys = keyNames();
    engine::SettingsStore store;
    fill(store, keys);
    const std::string value = "mySelectedTeam 我方队";
    std::size_t i = 2;
    for (auto _ : state) {
        store.setString(keys[i], value);
        i = (i + 3) % keys.size();
    }
}
BENCHMARK(BM_SettingsSetString);

// The real file system, counting the calls that cost a disk round trip (the directory's fsync
// goes through fsync too).
class CountingOps : public engine::PosixFileSystemOps {
public:
    engine::FsStatus fsync(engine::FileHandle f) override {
        ++fsyncs;
        return PosixFileSystemOps::fsync(f);
    }
    engine::FsStatus rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        ++renames;
        return PosixFileSystemOps::rename(a, b);
    }
    engine::FsStatus link(const std::filesystem::path& a, const std::filesystem::path& b) override {
        ++links;
        return PosixFileSystemOps::link(a, b);
    }
    long fsyncs = 0, renames = 0, links = 0;
};

// One durable save of a typical store (200 keys, about 6.6 KB): encode, the old backup written
// over in place and fsynced, the current file linked as the backup, rename, directory fsync. Reports the median and the 99th percentile of
// the single saves, and the fsyncs, renames and links each save costs. A fixed count of saves, so
// that the percentiles of two runs compare; the figures are the disk's as much as ours.
constexpr int kSaves = 5000;

void BM_SettingsSave(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    ScratchDir dir;
    const auto keys = keyNames();
    engine::SettingsStore store(dir.path());
    auto ops = std::make_shared<CountingOps>();
    store.setFileSystemOps(ops);
    fill(store, keys);
    store.save();  // the first save has no backup to make
    ops->fsyncs = ops->renames = ops->links = 0;
    bench::FrameTimes times(kSaves);
    std::int32_t v = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        store.setInt(keys[0], ++v);
        if (!store.save()) {
            state.SkipWithError("save failed");
            return;
        }
        times.add(bench::secondsSince(start));
    }
    const auto saves = static_cast<double>(state.iterations());
    times.report(state, 1e6, "us");
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(store.filePath()));
    state.counters["fsyncs"] = static_cast<double>(ops->fsyncs) / saves;
    state.counters["renames"] = static_cast<double>(ops->renames) / saves;
    state.counters["links"] = static_cast<double>(ops->links) / saves;
    state.SetLabel(bench::runLabel());
}
BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMicrosecond)->Iterations(kSaves);

// The bare system calls both disk floors share: the bytes written from the start of the file
// opened with `flags`, fsynced and closed; and the directory's fsync.
bool writeSynced(const std::string& path, const std::string& bytes, int flags) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0644);
    if (fd < 0) return false;
    const bool written = ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && written && synced;
}

bool syncDirectory(const std::filesystem::path& dir) {
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
    const bool dirSynced = ::fsync(dirFd) == 0;
    return ::close(dirFd) == 0 && dirSynced;
}

// What the disk alone asks of a save made with a new file, the way a save goes where files
// cannot be written over in place: the system calls of one durable save with a backup, made
// directly on a file of the same size, and nothing else (no encoding, no checksums, no reads of
// the copies). Temporary names are new each time, as the game's are.
class NewFileFloor {
public:
    NewFileFloor(std::filesystem::path dir, std::size_t bytes) : dir_(std::move(dir)), bytes_(bytes, 'x') {}

    bool save() {
        const std::string file = (dir_ / "new-file.dat").string();
        const std::string temp = file + ".tmp-" + std::to_string(++counter_);
        const std::string backupTemp = file + ".bak.tmp-" + std::to_string(counter_);
        if (!writeSynced(temp, bytes_, O_CREAT | O_TRUNC)) return false;
        // Only the first save has no file yet to keep as the backup.
        if (::link(file.c_str(), backupTemp.c_str()) != 0) {
            if (counter_ > 1) return false;
        } else if (::rename(backupTemp.c_str(), (file + ".bak").c_str()) != 0) {
            return false;
        }
        if (::rename(temp.c_str(), file.c_str()) != 0) return false;
        return syncDirectory(dir_);
    }

private:
    std::filesystem::path dir_;
    std::string bytes_;
    unsigned counter_ = 0;
};

// The same for the game's own way, which writes over the old backup: the new content written
// into it in place and fsynced, the old backup renamed to a temporary name, the current file
// linked as the backup, the temporary name renamed over the file, the directory fsynced. Nothing
// is made or freed on the disk. Files of its own.
class ReusedBackupFloor {
public:
    ReusedBackupFloor(std::filesystem::path dir, std::size_t bytes) : dir_(std::move(dir)), bytes_(bytes, 'y') {}

    // The first call makes the file and its backup; later ones reuse them.
    bool save() {
        const std::string file = (dir_ / "reused.dat").string();
        const std::string backup = file + ".bak";
        if (counter_++ == 0) {
            return writeSynced(file, bytes_, O_CREAT | O_TRUNC) && writeSynced(backup, bytes_, O_CREAT | O_TRUNC) &&
                   syncDirectory(dir_);
        }
        const std::string temp = file + ".tmp-" + std::to_string(counter_);
        if (!writeSynced(backup, bytes_, 0)) return false;  // in place: not created, not truncated
        if (::rename(backup.c_str(), temp.c_str()) != 0 || ::link(file.c_str(), backup.c_str()) != 0) return false;
        if (::rename(temp.c_str(), file.c_str()) != 0) return false;
        return syncDirectory(dir_);
    }

private:
    std::filesystem::path dir_;
    std::string bytes_;
    unsigned counter_ = 0;
};

// A game's save, its disk floor and the floor of a save with a new file, one after the other
// 5,000 times, so that all three meet the disk in the same state: median_us/p99_us are the game's,
// floor_median_us/floor_p99_us the bare system calls of the same save, new_file_floor_median_us/
// new_file_floor_p99_us those of a save that makes a new file and frees the oldest (where files
// cannot be written over). The game's own share of a save is the difference between the first
// two; on a busy disk all rise together.
void BM_SettingsSaveBesideDiskFloor(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    ScratchDir dir;
    const auto keys = keyNames();
    engine::SettingsStore store(dir.path());
    fill(store, keys);
    store.save();
    const auto fileBytes = static_cast<std::size_t>(std::filesystem::file_size(store.filePath()));
    ReusedBackupFloor floor(dir.path(), fileBytes);
    NewFileFloor newFile(dir.path(), fileBytes);
    if (!floor.save() || !newFile.save()) {  // the first has no backup to make
        state.SkipWithError("the disk floor's save failed");
        return;
    }
    bench::FrameTimes game(kSaves), bare(kSaves), bareNewFile(kSaves);
    std::int32_t v = 0;
    for (auto _ : state) {
        auto start = bench::Clock::now();
        store.setInt(keys[0], ++v);
        if (!store.save()) {
            state.SkipWithError("save failed");
            return;
        }
        game.add(bench::secondsSince(start));
        start = bench::Clock::now();
        if (!floor.save()) {
            state.SkipWithError("the disk floor's save failed");
            return;
        }
        bare.add(bench::secondsSince(start));
        start = bench::Clock::now();
        if (!newFile.save()) {
            state.SkipWithError("the new-file floor's save failed");
            return;
        }
        bareNewFile.add(bench::secondsSince(start));
    }
    game.report(state, 1e6, "us");
    state.counters["floor_median_us"] = benchmark::Counter(bare.percentile(50) * 1e6);
    state.counters["floor_p99_us"] = benchmark::Counter(bare.percentile(99) * 1e6);
    state.counters["new_file_floor_median_us"] = benchmark::Counter(bareNewFile.percentile(50) * 1e6);
    state.counters["new_file_floor_p99_us"] = benchmark::Counter(bareNewFile.percentile(99) * 1e6);
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
    state.SetLabel(bench::runLabel());
}
BENCHMARK(BM_SettingsSaveBesideDiskFloor)->Unit(benchmark::kMicrosecond)->Iterations(kSaves);

}  // namespace
