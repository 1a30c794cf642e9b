// Encoding and decoding a level snapshot of 500 cubes: throughput and heap allocations per
// record (counted when the program is built without sanitizers). Both reuse their buffers, as
// the game's one codec does: the decode reads into a record that already holds a level.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "game/save/SaveCodec.h"

namespace {

game::SaveRecord MakeLevel() {
    game::LevelData level;
    level.levelScore = 123456;
    level.savedCubeNumber = 64;
    for (int i = 0; i < 500; ++i) {
        float f = static_cast<float>(i);
        level.cubes.Add({2 << (i % 17), f * 0.01f, 0.5f, -f * 0.02f, 0, 0.38f, 0, 0.92f, 0.1f,
                         -0.25f, 0, 0, f * 0.001f, 0});
    }
    return level;
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
    if (!engine::AllocationCounter::IsCounting()) {
        state.counters["allocs_per_record"] = -1;  // not counted in this build
        return;
    }
    state.counters["allocs_per_record"] =
        benchmark::Counter(static_cast<double>(engine::AllocationCounter::Count() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_EncodeLevel500(benchmark::State& state) {
    game::SaveRecord record = MakeLevel();
    game::SaveCodec codec;
    std::vector<uint8_t> out;
    codec.Encode(record, out);  // warms the codec's buffers
    uint64_t before = engine::AllocationCounter::Count();
    for (auto _ : state) {
        out.clear();
        codec.Encode(record, out);
        benchmark::DoNotOptimize(out.data());
    }
    ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_EncodeLevel500);

void BM_DecodeLevel500(benchmark::State& state) {
    game::SaveCodec codec;
    std::vector<uint8_t> bytes;
    codec.Encode(MakeLevel(), bytes);
    game::SaveRecord record;
    std::string error;
    codec.Decode(bytes, record, error);
    uint64_t before = engine::AllocationCounter::Count();
    if (!codec.lastDecodeWasDirect()) state.SkipWithError("the level did not take the direct path");
    for (auto _ : state) {
        if (!codec.Decode(bytes, record, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(&record);
    }
    ReportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeLevel500);

}  // namespace

BENCHMARK_MAIN();
