// Keeping the year: the copy the frame takes is walked by the game; what a
// save then costs on its thread (the database made and written whole, synced,
// the backups moved) and what the menu's read costs, for a late-year school:
// fifteen men with full gear, the staff at work, an armory of 600 pieces.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "save/YearFile.h"

namespace {

YearSnapshot lateYear() {
    YearWriter w;
    auto run = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += std::to_string(i % 7 ? 0 : i) + " ";
        return s;
    };
    for (int man = 0; man < 16; ++man) {
        w.at("man", man);
        for (int k = 0; k < 90; ++k) {
            float v = 0.37f * static_cast<float>(k + man);
            w.value(("value " + std::to_string(k)).c_str(), v);
        }
        for (const char* name : {"layer pieces", "layers shown", "schedule", "hit shapes"}) {
            std::string r = run(318);
            w.value(name, r);
        }
    }
    for (int actor = 0; actor < 25; ++actor) {
        w.at("actor", actor);
        for (int k = 0; k < 35; ++k) {
            int v = k * actor;
            w.value(("value " + std::to_string(k)).c_str(), v);
        }
    }
    for (int piece = 0; piece < 600; ++piece) {
        w.at("gear", piece);
        for (const char* name : {"kind", "wear", "owner", "worn by"}) {
            int v = piece;
            w.value(name, v);
        }
    }
    for (int slot = 0; slot < 120; ++slot) {
        w.at("card", slot);
        std::string t = "A card's title";
        w.value("title", t);
        int v = slot;
        w.value("kind", v);
    }
    YearSnapshot s;
    s.fields = std::move(w.fields);
    s.summary = {300, 4200, 15};
    s.gearTable = gearTableSignature();
    return s;
}

void BM_SaveLateYear(benchmark::State& state) {
    const YearSnapshot year = lateYear();
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("velmor-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    std::string error;
    for (auto _ : state)
        if (!writeYearFile(folder, year, error)) state.SkipWithError(error.c_str());
    state.counters["values"] = static_cast<double>(year.fields.size());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(yearFilePath(folder)));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveLateYear)->Unit(benchmark::kMillisecond);

void BM_LoadLateYear(benchmark::State& state) {
    const std::vector<unsigned char> bytes = yearFileBytes(lateYear());
    for (auto _ : state) {
        YearRead r = readYearBytes(bytes);
        if (!r.ok) state.SkipWithError(r.reason.c_str());
        benchmark::DoNotOptimize(r);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadLateYear)->Unit(benchmark::kMillisecond);

} // namespace
