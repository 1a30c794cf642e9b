// shopart: makes the shop's pictures. `shopart DIR` writes into DIR (content/shop) the
// backgrounds, the board floors, the tiles of every item and the pack previews, then prints
// each file's size. The same program always writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/shopart/Looks.h"
#include "tools/shopart/Tiles.h"

namespace fs = std::filesystem;
using namespace shopart;

namespace shopart {

const std::vector<Look>& Looks() {
    static const std::vector<Look> looks = {
        {"classic", "background", "board", "set", Hex(0xD9E0F2), Hex(0x8FA8E8)},
        {"wood", "bg_wood", "board_wood", "set_wood", Hex(0x9A6234), Hex(0xC98B4E)},
        {"ice", "bg_ice", "board_ice", "set_ice", Hex(0xA8DCFF), Hex(0x6CB8F0)},
        {"neon", "bg_neon", "board_neon", "set_neon", Hex(0xFF3CAC), Hex(0x9B4DFF)},
        {"candy", "bg_candy", "board_candy", "set_candy", Hex(0xFF74B5), Hex(0xFF8FC7)},
        {"space", "bg_space", "board_space", "set_space", Hex(0x7B61FF), Hex(0x5A4BD1)},
        {"desert", "bg_desert", "board_desert", "set_desert", Hex(0xC7653A), Hex(0xE8A25A)},
        {"ocean", "bg_ocean", "board_ocean", "set_ocean", Hex(0x1E5AA8), Hex(0x2FB5D3)},
    };
    return looks;
}

}  // namespace shopart

namespace {

int g_failures = 0;

void Write(const fs::path& path, const Picture& picture) {
    fs::create_directories(path.parent_path());
    const std::vector<uint8_t> png = picture.EncodePng();
    if (!WriteFile(path.string(), png)) {
        std::fprintf(stderr, "shopart: cannot write %s\n", path.c_str());
        ++g_failures;
        return;
    }
    std::printf("%-28s %4d x %-4d %7zu bytes\n", path.filename().c_str(), picture.width(),
                picture.height(), png.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shopart DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::vector<Picture> setTiles;
    for (const Look& look : Looks()) {
        const Picture background = Background(look);
        const Picture floor = Floor(look);
        Write(dir / "backgrounds" / (look.name + ".png"), background);
        Write(dir / "floors" / (look.name + ".png"), floor);
        Write(dir / "tiles" / ("bg_" + look.name + ".png"), BackgroundTile(background));
        Write(dir / "tiles" / ("board_" + look.name + ".png"), BoardTile(floor, look));
        setTiles.push_back(SetTile(background, floor, look, kSetTileWidth, kSetTileHeight));
        Write(dir / "tiles" / ("set_" + look.name + ".png"), setTiles.back());
        Write(dir / "previews" / ("set_" + look.name + ".png"),
              SetTile(background, floor, look, kTileSize, kTileSize));
    }
    // The pack of nature sets and the special offer of the party sets (indices into Looks).
    Write(dir / "tiles" / "pack_nature.png",
          PackTile({setTiles[1], setTiles[6], setTiles[7]}, Hex(0x7BE0A0), Hex(0x1FA37A), false));
    Write(dir / "tiles" / "offer_party.png",
          PackTile({setTiles[3], setTiles[4], setTiles[5]}, Hex(0xFFD36B), Hex(0xFF7A3D), true));
    return g_failures == 0 ? 0 : 1;
}
