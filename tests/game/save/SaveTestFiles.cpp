/*
 * Loads golden files whole, as bytes or text, from the nrbf folder under TWOFOLD_GOLDEN_DIR.
 */
#include "tests/game/save/SaveTestFiles.h"

#include <fstream>
#include <iterator>

namespace game::test {

namespace {

std::string GoldenPath(const std::string& file) {
    return std::string(TWOFOLD_GOLDEN_DIR) + "/nrbf/" + file;
}

}  // namespace

std::vector<uint8_t> ReadGoldenBytes(const std::string& name) {
    std::ifstream in(GoldenPath(name + ".dat"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadGoldenText(const std::string& name) {
    // Binary mode keeps line ends as stored, so dumps can be compared byte for byte.
    std::ifstream in(GoldenPath(name + ".json"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace game::test
