#pragma once
// The saved profile: string keys with 32-bit int, float or string values.
// Values live in memory; flush() writes the changed ones to SQLite (WAL) in
// one transaction, so a killed process leaves exactly the last flushed
// state.
//
// Only a file that SQLite calls damaged (not a database, corrupt) is moved
// aside, and play goes on with defaults. A fault that passes (a full disk,
// a lock held by another program, a read-only folder, a path too long for
// SQLite) leaves the file where it is: its values are read (from a private
// copy when the file itself cannot be opened), play goes on with them, one
// log line says what is wrong, and every flush tries again. A file whose
// values could not be read at all is never written over in that run.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace eng {

class PrefStore {
public:
    // Never null: when the file cannot be used the store still works in
    // memory and says why once in the log.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key stored with another type reads as the default, like the common engines' stores.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);

    // True when everything is on disk. On failure the values stay pending in
    // memory and the next flush tries again. A lock held by another program
    // is waited for at most kFrameLockWait, so a flush in a frame never stalls.
    static constexpr std::chrono::milliseconds kFrameLockWait{5};
    bool flush() { return flush(kFrameLockWait); }
    bool flush(std::chrono::milliseconds lockWait);
    bool hasPendingChanges() const { return !dirty_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return db_ != nullptr; }
    // False when the file holds values this run could not read: it is then never written over.
    bool mayWrite() const { return !unread_; }

    // Test hook: makes the database refuse writes (as a full or read-only disk would).
    void simulateWriteFailure(bool on);

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    PrefStore() = default;
    void openFile();
    void openAfterDamage();
    void reportSaveFailure(int fault, const std::string& why);
    void closeDatabase();
    void markDirty(std::string_view key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // changed or deleted since the last good flush
    bool unread_ = false;
    bool refuseWrites_ = false;
    int reportedFault_ = 0;  // the saving fault the log last told of; 0 when saving works
};

// The process-wide profile that game code uses.
class Prefs {
public:
    static void open(const std::filesystem::path& file);
    static void openDefault();  // "profile.db" in the data folder
    static void close();        // flushes first, waiting a little longer for a lock than a frame may
    static PrefStore& store();  // opens the default store on first use
    static bool isOpen();

    static int GetInt(std::string_view key, int fallback = 0) { return store().getInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0.f) { return store().getFloat(key, fallback); }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) { return store().getString(key, fallback); }
    static bool HasKey(std::string_view key) { return store().hasKey(key); }
    static void SetInt(std::string_view key, int v) { store().setInt(key, v); }
    static void SetFloat(std::string_view key, float v) { store().setFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) { store().setString(key, v); }
    static void DeleteKey(std::string_view key) { store().deleteKey(key); }
    static bool Save() { return store().flush(); }
};

}  // namespace eng
