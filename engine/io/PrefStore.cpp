#include "engine/io/PrefStore.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace eng {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // 0 int, 1 float, 2 string
    " ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Renames a damaged file to "<name>.damaged-N" beside it; never deletes.
std::filesystem::path moveAsideDamaged(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path target = file;
        target += ".damaged-" + std::to_string(n);
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(file, target, ec);
        if (ec) return {};
        for (const char* side : {"-wal", "-shm"}) {
            std::filesystem::path from = file, to = target;
            from += side;
            to += side;
            if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
        }
        return target;
    }
    return {};
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& file) {
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->file_ = file;
    if (store->openDatabase() && store->loadAll()) return store;
    store->closeDatabase();
    store->values_.clear();

    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::path aside = moveAsideDamaged(file);
        if (aside.empty()) {
            logLine("Saved profile " + file.string() + " is unreadable and could not be moved aside; playing with defaults, nothing will be saved");
            return store;
        }
        logLine("Saved profile " + file.string() + " was damaged; kept it as " + aside.string() + " and started with defaults");
    }
    if (!store->openDatabase() || !store->loadAll()) {
        store->closeDatabase();
        store->values_.clear();
        logLine("Saved profile " + file.string() + " cannot be created; playing with defaults, nothing will be saved");
    }
    return store;
}

PrefStore::~PrefStore() { closeDatabase(); }

bool PrefStore::openDatabase() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        closeDatabase();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL with full sync: a flush that returned is on disk, a torn one never shows.
    if (!exec(db_, "PRAGMA journal_mode=WAL") || !exec(db_, "PRAGMA synchronous=FULL") || !exec(db_, kSchema)) return false;
    return true;
}

bool PrefStore::loadAll() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool healthy = false;
    if (sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        healthy = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    }
    sqlite3_finalize(check);
    if (!healthy) return false;

    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, ivalue, fvalue, svalue FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k));
        switch (sqlite3_column_int(st, 1)) {
            case 0: values_[key] = std::int32_t(sqlite3_column_int(st, 2)); break;
            case 1: values_[key] = float(sqlite3_column_double(st, 3)); break;
            case 2: {
                const unsigned char* s = sqlite3_column_text(st, 4);
                values_[key] = std::string(s ? reinterpret_cast<const char*>(s) : "");
                break;
            }
            default: break;  // a kind from a newer build: ignore the row, keep it on disk
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void PrefStore::closeDatabase() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PrefStore::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;
}

float PrefStore::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::markDirty(std::string_view key) { dirty_.emplace(key); }

void PrefStore::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(std::int32_t(value)));
    markDirty(key);
}
void PrefStore::setFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value(value));
    markDirty(key);
}
void PrefStore::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    markDirty(key);
}
void PrefStore::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    markDirty(key);
}

bool PrefStore::flush() {
    if (dirty_.empty()) return true;
    if (!db_) return false;
    bool ok = exec(db_, "BEGIN IMMEDIATE");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?,?,?,?,?)", -1, &put, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto v = values_.find(key);
        sqlite3_stmt* st = v == values_.end() ? del : put;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (v != values_.end()) {
            if (auto* i = std::get_if<std::int32_t>(&v->second)) {
                sqlite3_bind_int(st, 2, 0);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v->second)) {
                sqlite3_bind_int(st, 2, 1);
                sqlite3_bind_double(st, 4, double(*f));
            } else {
                const auto& s = std::get<std::string>(v->second);
                sqlite3_bind_int(st, 2, 2);
                sqlite3_bind_text(st, 5, s.data(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    ok = ok && exec(db_, "COMMIT");
    if (!ok) {
        std::string why = sqlite3_errmsg(db_);
        exec(db_, "ROLLBACK");
        if (!failureLogged_) logLine("Saving the profile failed (" + why + "); changes are kept and saved at the next chance");
        failureLogged_ = true;
        return false;
    }
    if (failureLogged_) logLine("Saving the profile works again");
    failureLogged_ = false;
    dirty_.clear();
    return true;
}

void PrefStore::simulateWriteFailure(bool on) {
    if (db_) exec(db_, on ? "PRAGMA query_only=1" : "PRAGMA query_only=0");
}

// --- the process-wide store ---------------------------------------------------

namespace {
std::unique_ptr<PrefStore> g_prefs;
}

void Prefs::open(const std::filesystem::path& file) {
    close();
    g_prefs = PrefStore::open(file);
}
void Prefs::openDefault() { open(DataFolder::path() / "profile.db"); }
void Prefs::close() {
    if (g_prefs) g_prefs->flush();
    g_prefs.reset();
}
PrefStore& Prefs::store() {
    if (!g_prefs) openDefault();
    return *g_prefs;
}
bool Prefs::isOpen() { return g_prefs != nullptr; }

}  // namespace eng
