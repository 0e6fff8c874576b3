#include "engine/io/PrefStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PrefDatabase.h"

namespace eng {
namespace {
using prefdb::Fault;
using prefdb::Outcome;

// At start-up a short wait lets another program finish a write; a frame may not wait at all.
constexpr int kOpenLockWaitMs = 100;
constexpr std::chrono::milliseconds kCloseLockWait{2000};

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

// Only a missing file is known to hold nothing; a path that cannot even be
// looked at may hold the player's progress.
bool knownMissing(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) != 0 && errno == ENOENT;
}
}  // namespace

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& file) {
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->file_ = file;
    store->openFile();
    return store;
}

void PrefStore::openFile() {
    Outcome o = prefdb::connect(file_, kOpenLockWaitMs, db_);
    if (o.ok()) o = prefdb::readAll(db_, values_);
    if (o.ok()) return;
    closeDatabase();
    values_.clear();
    if (o.fault == Fault::Damaged) return openAfterDamage();

    // A fault that passes: the file stays where it is and nothing is lost.
    const std::string why = prefdb::describe(o);
    if (knownMissing(file_)) {
        logLine("Your progress cannot be saved right now (" + why + "); play goes on and saving is tried again at every save. Profile: " +
                file_.string());
        reportedFault_ = int(o.fault);
        return;
    }
    const Outcome copy = prefdb::readCopy(file_, values_);
    if (copy.ok()) {
        logLine("Your progress cannot be saved right now (" + why +
                "); playing on with your saved progress, and saving is tried again at every save. Profile: " + file_.string());
        reportedFault_ = int(o.fault);
        return;
    }
    values_.clear();
    unread_ = true;
    logLine("Your saved progress could not be read (" + why + "); playing from a fresh start, and the saved progress is left as it is. Profile: " +
            file_.string());
}

void PrefStore::openAfterDamage() {
    const std::filesystem::path aside = moveAsideDamaged(file_);
    if (aside.empty()) {
        unread_ = true;
        logLine("Saved profile " + file_.string() + " is damaged and could not be moved aside; playing from a fresh start, nothing is written over it");
        return;
    }
    logLine("Saved profile " + file_.string() + " was damaged; kept it as " + aside.string() + " and started with defaults");
    Outcome o = prefdb::connect(file_, kOpenLockWaitMs, db_);
    if (o.ok()) o = prefdb::readAll(db_, values_);
    if (o.ok()) return;
    closeDatabase();
    values_.clear();
    logLine("Your progress cannot be saved right now (" + prefdb::describe(o) + "); saving is tried again at every save. Profile: " + file_.string());
    reportedFault_ = int(o.fault);
}

PrefStore::~PrefStore() { closeDatabase(); }

void PrefStore::closeDatabase() { prefdb::disconnect(db_); }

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

bool PrefStore::flush(std::chrono::milliseconds lockWait) {
    if (dirty_.empty()) return true;
    if (unread_) return false;  // said once at open: what is on disk was never read
    const int waitMs = int(lockWait.count());
    if (!db_) {
        const Outcome o = prefdb::connect(file_, waitMs, db_);
        if (!o.ok()) {
            reportSaveFailure(int(o.fault), prefdb::describe(o));
            return false;
        }
        prefdb::refuseWrites(db_, refuseWrites_);
    }
    prefdb::setLockWait(db_, waitMs);
    const Outcome o = prefdb::write(db_, values_, dirty_);
    if (!o.ok()) {
        // A lock or a full disk passes with the connection intact; anything else reconnects next time.
        if (o.fault != Fault::Busy && o.fault != Fault::Full) closeDatabase();
        reportSaveFailure(int(o.fault), prefdb::describe(o));
        return false;
    }
    if (reportedFault_ != 0) logLine("Saving the profile works again");
    reportedFault_ = 0;
    dirty_.clear();
    return true;
}

void PrefStore::reportSaveFailure(int fault, const std::string& why) {
    if (fault == reportedFault_) return;  // said once, not at every save
    reportedFault_ = fault;
    logLine("Saving the profile failed (" + why + "); your progress is kept in the game and saved at the next chance");
}

void PrefStore::simulateWriteFailure(bool on) {
    refuseWrites_ = on;
    prefdb::refuseWrites(db_, on);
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
    if (g_prefs) g_prefs->flush(kCloseLockWait);
    g_prefs.reset();
}
PrefStore& Prefs::store() {
    if (!g_prefs) openDefault();
    return *g_prefs;
}
bool Prefs::isOpen() { return g_prefs != nullptr; }

}  // namespace eng
