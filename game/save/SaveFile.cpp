/*
 * Moves save records between files and memory, and mends values a decoded record should not keep.
 * Reading loads a whole file under a size limit and gives its bytes to one shared codec; writing
 * encodes into a kept buffer and hands that to atomic storage. The two mending passes are separate
 * calls that ReadSaveFile does not make itself. Both walk the record's field table, go down into
 * the cubes of a list and report each value they change.
 */
#include "game/save/SaveFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveFieldTable.h"

namespace game {

namespace {

// Everything runs on the main thread; one codec keeps its buffers between saves.
SaveCodec& Codec() {
    static SaveCodec codec;
    return codec;
}

// A 128-cube level snapshot takes about 10 KiB.
constexpr size_t kWriteRoom = size_t{16} * 1024;

using FloatReport = std::function<void(std::string_view, float, float)>;

// Mends the record in place. For a CubeList it calls itself with R = CubeData and a prefix such as
// "cubes[3].", so a bad vx there is reported as "cubes[3].vx".
template <class R>
int ResetFloats(R& record, const std::string& prefix, const FloatReport& report) {
    int reset = 0;
    ForEachSaveField<R>([&](const auto& field) {
        constexpr SaveWire W = std::decay_t<decltype(field)>::WIRE;
        if constexpr (W == SaveWire::Single) {
            float& value = record.*field.member;
            if (!std::isfinite(value)) {
                report(prefix + std::string(field.name), value, field.fallback);
                value = field.fallback;
                ++reset;
            }
        } else if constexpr (W == SaveWire::CubeList) {
            SaveList<CubeData>& list = record.*field.member;
            std::vector<CubeData> cubes;  // copied only when a cube needs mending
            for (int32_t i = 0; i < list.Count(); ++i) {
                CubeData cube = list[i];
                std::string where = std::string(field.name) + "[" + std::to_string(i) + "].";
                int mended = ResetFloats(cube, where, report);
                if (mended == 0) continue;
                // The loop body runs only when the list has cubes, so this copy cannot be empty;
                // an empty vector therefore means that nothing has been mended yet.
                if (cubes.empty()) cubes = list.items();
                cubes[static_cast<size_t>(i)] = cube;
                reset += mended;
            }
            // Passes the list's present capacity and version back, so the counters stored beside
            // the cubes stay as they were loaded.
            if (!cubes.empty()) list.Restore(list.capacity(), list.version()) = std::move(cubes);
        }
    });
    return reset;
}

using IntReport = std::function<void(std::string_view, int32_t, int32_t)>;

template <class R>
int ClampInts(R& record, const std::string& prefix, const IntReport& report) {
    int held = 0;
    ForEachSaveField<R>([&](const auto& field) {
        constexpr SaveWire W = std::decay_t<decltype(field)>::WIRE;
        if constexpr (W == SaveWire::Int32) {
            int32_t& value = record.*field.member;
            // std::clamp needs least <= most, which the ranges in the tables meet. Under
            // SAVE_COUNT a coins value of -5 becomes 0; under SAVE_SECONDS a playTime of
            // 2'000'000'000 becomes 1'000'000'000.
            const int32_t kept = std::clamp(value, field.range.least, field.range.most);
            if (kept != value) {
                report(prefix + std::string(field.name), value, kept);
                value = kept;
                ++held;
            }
        } else if constexpr (W == SaveWire::CubeList) {
            SaveList<CubeData>& list = record.*field.member;
            std::vector<CubeData> cubes;  // copied only when a cube needs mending
            for (int32_t i = 0; i < list.Count(); ++i) {
                CubeData cube = list[i];
                const std::string where = std::string(field.name) + "[" + std::to_string(i) + "].";
                const int mended = ClampInts(cube, where, report);
                if (mended == 0) continue;
                if (cubes.empty()) cubes = list.items();
                cubes[static_cast<size_t>(i)] = cube;
                held += mended;
            }
            if (!cubes.empty()) list.Restore(list.capacity(), list.version()) = std::move(cubes);
        }
    });
    return held;
}

}  // namespace

bool ReadSaveFile(const std::string& path, SaveRecord& record, std::string& error) {
    std::vector<uint8_t> bytes;
    // A failed read returns before the codec runs, so record is then unchanged.
    if (!engine::Storage::ReadFile(path, bytes, MAX_SAVE_FILE_BYTES, error)) return false;
    return Codec().Decode(bytes, record, error);
}

template <class R>
bool WriteSaveFile(const std::string& path, const R& record, std::string& error) {
    // A static in a function template exists once for each R, so each record type written keeps
    // its own buffer.
    static std::vector<uint8_t> bytes;
    // Room for a board full of cubes from the first save on, so a fuller board never grows it.
    if (bytes.capacity() == 0) bytes.reserve(kWriteRoom);
    bytes.clear();
    Codec().Encode(record, bytes);
    return engine::Storage::WriteFileAtomically(path, bytes, error);
}

// The template's body is in a source file, so other files can link only to the types instantiated
// here; a further record type needs its own line.
template bool WriteSaveFile(const std::string&, const SaveRecord&, std::string&);
template bool WriteSaveFile(const std::string&, const GameData&, std::string&);
template bool WriteSaveFile(const std::string&, const LevelData&, std::string&);
template bool WriteSaveFile(const std::string&, const AnalyticsData&, std::string&);
template bool WriteSaveFile(const std::string&, const ShopData&, std::string&);

int ResetNonFiniteFloats(SaveRecord& record, const FloatReport& report) {
    return std::visit([&](auto& r) { return ResetFloats(r, "", report); }, record);
}

int ClampIntegers(SaveRecord& record, const IntReport& report) {
    return std::visit([&](auto& r) { return ClampInts(r, "", report); }, record);
}

}  // namespace game
