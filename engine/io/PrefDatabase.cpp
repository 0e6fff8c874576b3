#include "engine/io/PrefDatabase.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace eng::prefdb {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // 0 int, 1 float, 2 string
    " ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";

// SQLite adds up to "-journal" to a file's full path and refuses the open
// when that passes its limit.
bool pathTooLongForSqlite(const std::filesystem::path& file) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(file, ec);
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs && (ec ? file : full).string().size() + std::strlen("-journal") > std::size_t(vfs->mxPathname);
}

Outcome faultOf(sqlite3* db, int rc, const std::filesystem::path& file) {
    const int primary = rc & 0xff;
    const int err = db ? sqlite3_system_errno(db) : 0;
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return {Fault::Damaged, detail};
    if (primary == SQLITE_FULL || err == ENOSPC || err == EDQUOT) return {Fault::Full, detail};
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return {Fault::Busy, detail};
    if (primary == SQLITE_READONLY || err == EROFS || err == EACCES || err == EPERM) return {Fault::ReadOnly, detail};
    if (primary == SQLITE_CANTOPEN && pathTooLongForSqlite(file)) return {Fault::PathTooLong, detail};
    return {Fault::Unreachable, detail};
}

// A FIFO under the profile's name would block the open for ever.
Outcome checkIsFileOrMissing(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return {errno == EACCES ? Fault::ReadOnly : Fault::Unreachable, std::strerror(errno)};
    }
    if (!S_ISREG(st.st_mode)) return {Fault::NotAFile, "not a regular file"};
    return {};
}

// Removes a folder and everything in it when it goes out of scope.
struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

std::string describe(const Outcome& o) {
    switch (o.fault) {
        case Fault::None: return "no problem";
        case Fault::Damaged: return "the file is damaged (" + o.detail + ")";
        case Fault::UnknownFormat: return "the file was written in a form this version does not know (" + o.detail + ")";
        case Fault::Busy: return "another program is using the file";
        case Fault::Full: return "the disk is full";
        case Fault::ReadOnly: return "its folder cannot be written to";
        case Fault::PathTooLong: return "the data folder's path is too long";
        case Fault::NotAFile: return "something that is not a file has its name";
        case Fault::Unreachable: return "the file cannot be reached (" + o.detail + ")";
    }
    return o.detail;
}

Outcome connect(const std::filesystem::path& file, int lockWaitMs, sqlite3*& db) {
    db = nullptr;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (Outcome o = checkIsFileOrMissing(file); !o.ok()) return o;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Outcome o = faultOf(db, rc, file);
        disconnect(db);
        return o;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, lockWaitMs);
    // SQLite quietly opens read-only when it cannot write; we want to know.
    if (sqlite3_db_readonly(db, "main") == 1) {
        disconnect(db);
        return {Fault::ReadOnly, "opened read-only"};
    }
    // WAL with full sync: a flush that returned is on disk, a torn one never shows.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Outcome o = faultOf(db, rc, file);
            disconnect(db);
            return o;
        }
    }
    return {};
}

void disconnect(sqlite3*& db) {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

void setLockWait(sqlite3* db, int lockWaitMs) {
    if (db) sqlite3_busy_timeout(db, lockWaitMs);
}

Outcome readAll(sqlite3* db, Values& out) {
    const char* file = sqlite3_db_filename(db, "main");
    const std::filesystem::path path = file ? file : "";
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return faultOf(db, rc, path);
    rc = sqlite3_step(check);
    Outcome verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        const std::string said = text ? reinterpret_cast<const char*>(text) : "";
        if (said != "ok") verdict = {Fault::Damaged, said};
    } else {
        verdict = faultOf(db, rc, path);
    }
    sqlite3_finalize(check);
    if (!verdict.ok()) return verdict;

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, fvalue, svalue FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        // A sound database whose table lacks our columns: not ours to overwrite or move.
        if ((rc & 0xff) == SQLITE_ERROR) return {Fault::UnknownFormat, sqlite3_errmsg(db)};
        return faultOf(db, rc, path);
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k));
        switch (sqlite3_column_int(st, 1)) {
            case 0: out[key] = std::int32_t(sqlite3_column_int(st, 2)); break;
            case 1: out[key] = float(sqlite3_column_double(st, 3)); break;
            case 2: {
                const unsigned char* s = sqlite3_column_text(st, 4);
                out[key] = std::string(s ? reinterpret_cast<const char*>(s) : "");
                break;
            }
            default: break;  // a kind from a newer build: ignore the row, keep it on disk
        }
    }
    Outcome o = rc == SQLITE_DONE ? Outcome{} : faultOf(db, rc, path);
    sqlite3_finalize(st);
    return o;
}

Outcome readCopy(const std::filesystem::path& file, Values& out) {
    if (Outcome o = checkIsFileOrMissing(file); !o.ok()) return o;
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "prefs-copy-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {Fault::Unreachable, std::string("no temporary folder: ") + std::strerror(errno)};
    ScratchFolder scratch{pattern};
    const auto copy = scratch.path / "copy.db";
    // Locks are advisory: a copy can be made while another program holds one.
    if (!std::filesystem::copy_file(file, copy, ec)) return {ec == std::errc::permission_denied ? Fault::ReadOnly : Fault::Unreachable, ec.message()};
    auto wal = file;
    wal += "-wal";
    if (std::filesystem::is_regular_file(wal, ec)) {
        auto walCopy = copy;
        walCopy += "-wal";
        if (!std::filesystem::copy_file(wal, walCopy, ec)) return {Fault::Unreachable, "its write-ahead log: " + ec.message()};
    }
    sqlite3* db = nullptr;
    Outcome o = connect(copy, 0, db);
    if (o.ok()) o = readAll(db, out);
    disconnect(db);
    return o;
}

Outcome write(sqlite3* db, const Values& values, const Keys& keys) {
    const char* file = sqlite3_db_filename(db, "main");
    const std::filesystem::path path = file ? file : "";
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return faultOf(db, rc, path);
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?,?,?,?,?)", -1, &put, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr);
    for (auto it = keys.begin(); rc == SQLITE_OK && it != keys.end(); ++it) {
        const std::string& key = *it;
        const auto v = values.find(key);
        sqlite3_stmt* st = v == values.end() ? del : put;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (v != values.end()) {
            if (const auto* i = std::get_if<std::int32_t>(&v->second)) {
                sqlite3_bind_int(st, 2, 0);
                sqlite3_bind_int(st, 3, *i);
            } else if (const auto* f = std::get_if<float>(&v->second)) {
                sqlite3_bind_int(st, 2, 1);
                sqlite3_bind_double(st, 4, double(*f));
            } else {
                const auto& s = std::get<std::string>(v->second);
                sqlite3_bind_int(st, 2, 2);
                sqlite3_bind_text(st, 5, s.data(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    Outcome o = faultOf(db, rc, path);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return o;
}

void refuseWrites(sqlite3* db, bool on) {
    if (db) sqlite3_exec(db, on ? "PRAGMA query_only=1" : "PRAGMA query_only=0", nullptr, nullptr, nullptr);
}

}  // namespace eng::prefdb
