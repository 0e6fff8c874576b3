#pragma once
// The painted-texture file of a car: "<ID>.jpg" directly in the data folder,
// a quality-75 RGB JPEG of the merged canvas. Only plain IDs name a file, so
// nothing here can reach outside the data folder.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/render/Texture.h"

namespace paintfile {

inline constexpr int kJpegQuality = 75;
inline constexpr int kMaxSide = 4096;

// Empty (with a log line for a bad ID) when the car has no plain identifier.
std::filesystem::path pathFor(const std::string& carId);

// The stored paint as a texture, for the garage's shown car and the city's
// car alike; null when there is none. A damaged file is moved aside (kept
// for inspection, never deleted) with one log line and null is returned, so
// the car falls back to its factory paint.
std::shared_ptr<eng::Texture> load(const std::filesystem::path& file);

// Encodes `picture` (RGB or RGBA; alpha dropped) and replaces the file
// atomically. False, with the old file untouched, when the picture is empty
// or the encode or the write fails.
bool save(const eng::Image& picture, const std::filesystem::path& file);

// Removes the file; a missing file is fine.
void remove(const std::filesystem::path& file);

}  // namespace paintfile
