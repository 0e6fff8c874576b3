#pragma once
// Whole files in and out. Writes are atomic: a crash at any moment leaves the
// old file or the new one, never a torn one. Names that come from outside
// data go through dataFile(), which only ever yields a path directly inside
// the data folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

// Writes to a temporary file beside the target, flushes it to disk, renames
// it over the target and syncs the folder. Logs and returns false on failure;
// the old file is then untouched.
bool writeFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

inline constexpr std::size_t kMaxReadBytes = std::size_t(256) << 20;

// The whole file, or nothing when it is missing, unreadable or larger than
// maxBytes (the last two are logged; a missing file is a normal answer).
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxReadBytes);

inline constexpr std::size_t kMaxFileNameLength = 64;

// Letters, digits, '_', '-' and at most one '.', not first; no separators,
// nothing else, at most kMaxFileNameLength bytes.
bool isSafeFileName(std::string_view name);

// DataFolder::path() / name for a safe name; an empty path and a log line otherwise.
std::filesystem::path dataFile(std::string_view name);

// The safe path for names from outside data: dataFile(name), then the whole-file
// read or atomic write. A refused name reads as nothing and writes nothing.
bool writeDataFile(std::string_view name, std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> readDataFile(std::string_view name, std::size_t maxBytes = kMaxReadBytes);

// Renames a damaged file to "<name>.damaged-<n>" beside it (first free n);
// never deletes. False (and a log line) when the file cannot be moved.
bool moveAside(const std::filesystem::path& file);

// Removes the temporary files that writes interrupted by a crash left in
// `dir` (those of processes that no longer run); returns how many went.
int removeStaleTempFiles(const std::filesystem::path& dir);

}  // namespace eng
