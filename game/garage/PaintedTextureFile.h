#pragma once
// The painted-texture file of a car: "<ID>.jpg" directly in the data folder,
// a quality-75 RGB JPEG of the merged canvas. Only plain IDs name a file, so
// nothing here can reach outside the data folder.
#include <filesystem>
#include <memory>
#include <optional>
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

// The same, with the write (and its syncs) on a worker thread: the encode
// happens here, then the call returns. False, with nothing started, when the
// picture is empty or the encode fails. Saves run one at a time in order;
// saveResult() tells how they ended.
bool saveInBackground(const eng::Image& picture, const std::filesystem::path& file);
// Once the background saves have finished: whether all of them were written
// (each answer is given once). Nothing while one runs or none is unanswered.
std::optional<bool> saveResult();
// Waits for a background save still running. Loading and removing a painted
// file wait by themselves, so nobody reads or removes a file half-way saved.
void waitForSave();

// Removes the file; a missing file is fine.
void remove(const std::filesystem::path& file);

}  // namespace paintfile
