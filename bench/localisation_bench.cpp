// What drawing labels through the translation table costs per frame: the texts of one busy
// screen (exact rows, rows of numbers, and numbers alone), looked up once each as the UI pass does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "localisation/label_localizer.h"

namespace {

const std::vector<std::string> kScreen = {
    "快速比赛", "比赛模式", "故事模式", "世界地图", "训练",
    "球衣",     "球场",     "成就",     "评分",     "视频",
    "Facebook", "排行榜",   "更多游戏", "200",      "赢 3 场比赛以提高级别",
    "球衣 4",   "轮 2",     "33-2",     "LAK队",    "我方队",
};

void BM_TranslateOneScreensLabels(benchmark::State& state) {
    engine::World world;
    GameLocalisation localisation(world, std::string(state.range(0) ? "en" : "cn"));
    for (const std::string& text : kScreen) localisation.labels.translate(text, "");  // reads the table
    for (auto _ : state) {
        for (const std::string& text : kScreen) benchmark::DoNotOptimize(localisation.labels.translate(text, ""));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kScreen.size()));
}
BENCHMARK(BM_TranslateOneScreensLabels)->Arg(0)->Arg(1);

}  // namespace
