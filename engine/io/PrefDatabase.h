#pragma once
// The SQLite side of the saved profile (used by PrefStore only): connecting,
// reading every row, writing a batch in one transaction, reading a copy when
// the file itself cannot be opened, and telling a damaged file from a fault
// that passes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace eng::prefdb {

enum class Fault {
    None,
    Damaged,        // SQLite says: not a database, or corrupt
    UnknownFormat,  // a healthy database without our table as we know it
    Busy,           // another program holds a lock
    Full,           // no space left
    ReadOnly,       // the file or its folder cannot be written
    PathTooLong,    // longer than SQLite can take
    NotAFile,       // a folder, FIFO or device under the profile's name
    Unreachable,    // anything else the system refused
};

struct Outcome {
    Fault fault = Fault::None;
    std::string detail;  // the library's or the system's own words
    bool ok() const { return fault == Fault::None; }
};

// What is wrong, in words a player understands ("the disk is full").
std::string describe(const Outcome& outcome);

using Value = std::variant<std::int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
using Keys = std::set<std::string, std::less<>>;

// Opens (or creates) the file for reading and writing: WAL, full sync, our
// table. A lock is waited for at most lockWaitMs per step. db is null on failure.
Outcome connect(const std::filesystem::path& file, int lockWaitMs, sqlite3*& db);
void disconnect(sqlite3*& db);
void setLockWait(sqlite3* db, int lockWaitMs);

// Checks the file and reads every row into `out` (which may be half filled on failure).
Outcome readAll(sqlite3* db, Values& out);

// Reads a copy of the file (and its write-ahead log) made in a private
// temporary folder: for a file whose folder is read-only or full, whose path
// is too long, or that another program holds locked.
Outcome readCopy(const std::filesystem::path& file, Values& out);

// Writes `keys` (present in `values`: stored; absent: deleted) in one transaction.
Outcome write(sqlite3* db, const Values& values, const Keys& keys);

// Test hook: the connection refuses writes from now on.
void refuseWrites(sqlite3* db, bool on);

}  // namespace eng::prefdb
