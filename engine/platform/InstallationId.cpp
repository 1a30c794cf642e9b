/*
 * Reads a stored UUID or draws a new one, then keeps it in memory for the rest of the run. Get
 * loads through LoadOrCreate, which accepts only text that IsValid passes and otherwise stores and
 * returns the result of NewUuid.
 */
#include "engine/platform/InstallationId.h"

#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace {
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
}  // namespace

std::string InstallationId::NewUuid() {
    // The device's entropy, never the game's seeded generator: ids must differ between
    // installations that play the same seed.
    std::random_device rd;
    std::uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        std::uint32_t r = rd();
        // Splits each 32-bit draw lowest byte first: 0x11223344 fills four bytes as 44, 33, 22,
        // 11.
        for (int k = 0; k < 4; ++k)
            b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where
        // IsValid expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += hex[b[i] >> 4];
        s += hex[b[i] & 15];
    }
    return s;
}

bool InstallationId::IsValid(std::string_view u) {
    if (u.size() != 36) return false;
    for (std::size_t i = 0; i < u.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? u[i] != '-' : !IsHex(u[i])) return false;
    }
    return true;
}

std::string InstallationId::LoadOrCreate(const std::string& directory) {
    const std::string path = directory + "/" + kFileName;
    std::string text, error;
    // An id is 36 characters; anything much longer is not one.
    if (Storage::ReadFile(path, text, 4096, error)) {
        // The stored line ends in a newline, which would fail the 36-character check.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        if (IsValid(text)) return text;
        Log::Warning("platform: the installation id file " + path +
                     " is unreadable; making a new one");
    }
    std::string id = NewUuid();
    Storage::WriteFileAtomically(path, id + "\n");
    return id;
}

const std::string& InstallationId::Get() {
    // The first call fixes the id, so Storage::SetDataDir has to run before it; a later change of
    // directory is not noticed here.
    static std::string id = LoadOrCreate(Storage::DataDir());
    return id;
}

}  // namespace engine
