// Costs of the settings store: reads and writes in memory, and a durable save of a typical store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

namespace {

constexpr int kKeys = 200;

std::vector<std::string> keyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Players" + std::to_string(i) + "_unlocked");
    return keys;
}

void fill(engine::SettingsStore& store, const std::vector<std::string>& keys) {
    for (int i = 0; i < kKeys; ++i) {
        if (i % 3 == 0) store.setInt(keys[i], i);
        else if (i % 3 == 1) store.setFloat(keys[i], static_cast<float>(i) * 0.5f);
        else store.setString(keys[i], "team " + std::to_string(i) + " 我方队");
    }
}

class ScratchDir {
public:
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("oc-settings-bench-" + std::to_string(::getpid()))) {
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

// One flush: encode, temporary file, fsync, backup copy, rename, directory fsync.
void BM_SettingsSave(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    ScratchDir dir;
    const auto keys = keyNames();
    engine::SettingsStore store(dir.path());
    fill(store, keys);
    std::int32_t v = 0;
    for (auto _ : state) {
        store.setInt(keys[0], ++v);
        if (!store.save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMicrosecond);

}  // namespace
