#pragma once
// The saved profile: string keys with 32-bit int, float or string values.
// Values live in memory; flush() writes the changed ones to SQLite (WAL) in
// one transaction, so a killed process leaves exactly the last flushed
// state. A damaged file is moved aside (never deleted) and play goes on
// with defaults.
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
    // Never null: when the file cannot be used at all the store still works
    // in memory and says so once in the log.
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
    // memory and the next flush tries again.
    bool flush();
    bool hasPendingChanges() const { return !dirty_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return db_ != nullptr; }

    // Test hook: makes the database refuse writes (as a full or read-only disk would).
    void simulateWriteFailure(bool on);

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    PrefStore() = default;
    bool openDatabase();
    bool loadAll();
    void closeDatabase();
    void markDirty(std::string_view key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // changed or deleted since the last good flush
    bool failureLogged_ = false;
};

// The process-wide profile that game code uses.
class Prefs {
public:
    static void open(const std::filesystem::path& file);
    static void openDefault();  // "profile.db" in the data folder
    static void close();        // flushes first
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
