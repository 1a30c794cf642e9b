#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Pictures shipped with the game (PNG), decoded into RGBA8 textures on the CPU.
constexpr std::size_t kMaxPictureFileBytes = 16u << 20;
constexpr int kMaxPictureSide = 4096;

// Null, with `error` saying why, for bytes that are not a PNG, a picture wider or taller than
// kMaxPictureSide, or a broken file. The size is checked before any pixel is decoded.
std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes, std::string& error);
// Reads the file through Storage::ReadFile (at most kMaxPictureFileBytes) and decodes it;
// `error` names the path on failure.
std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error);
// The same checks, with the pixels decoded when they are first needed (a picture that is
// never drawn is never decoded). A file whose header reads but whose pixels do not is logged
// then and stays transparent.
std::shared_ptr<Texture> LoadPngOnDemand(const std::string& path, std::string& error);

}  // namespace engine
