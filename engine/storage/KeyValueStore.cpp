/*
 * Keeps typed values in a SQLite table with a copy in memory. Reads are answered from values_; a
 * change goes into values_ at once and into pending_, which writePending() saves in one
 * transaction and clears after the commit. While the file is locked, read-only or unavailable the
 * store goes on from memory, and reopenIfDue() tries again as later changes arrive. A damaged file
 * is moved aside where possible, its readable rows are salvaged and a new file is filled from
 * them. Between beginGroup() and commitGroup() changes are collected in groupChanges_ first, so
 * they can be saved together or undone.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {

// Shared by getInstance() and destroyInstance(). As a function-local static it is destroyed at
// normal exit, which runs the store's destructor and its last write.
std::unique_ptr<KeyValueStore>& sharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// Local time to the second. Two calls within one second give the same text, which moveAside()
// allows for.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// What a SQLite result code says about the file.
enum class Fault { None, Busy, ReadOnly, Unavailable, Damaged, Other };

// The low byte is the primary code, and the connections have extended codes turned on:
// SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR. The group decides what follows:
// Busy is tried again later, Damaged leads to salvage, and ReadOnly can make open() fall back to a
// read-only handle.
Fault classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Fault::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Fault::Busy;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Fault::ReadOnly;
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_NOLFS:
        case SQLITE_PROTOCOL:
        case SQLITE_NOMEM:
            return Fault::Unavailable;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Fault::Damaged;
        default:
            return Fault::Other;
    }
}

// A path as a SQLite URI path: every byte outside the unreserved set percent-encoded.
std::string uriPath(const std::string& path) {
    std::string out;
    // unsigned char keeps bytes above 127 valid for isalnum(), which must not get negative values.
    // A name such as "a b?" becomes a%20b%3F, so its question mark is not taken as the start of
    // the URI parameters.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Runs the integrity check. Returns SQLITE_OK for a healthy file, SQLITE_CORRUPT when the check
// reports damage, otherwise the error that stopped it.
int checkIntegrity(sqlite3* db, const std::string& path) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        // A healthy database answers with the single row "ok"; otherwise the row describes a
        // problem. The text belongs to the statement, so it is used before the finalize below.
        bool healthy = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
        if (!healthy) {
            sprout::log("store: integrity check of \"%s\" failed: %s", path.c_str(),
                        text ? reinterpret_cast<const char*>(text) : "?");
        }
        rc = healthy ? SQLITE_OK : SQLITE_CORRUPT;
    }
    sqlite3_finalize(check);
    return rc;
}

}  // namespace

// The writable folder is looked up when the store is created, so FileUtils::setWritablePath() has
// to be called before the first use.
KeyValueStore& KeyValueStore::getInstance() {
    auto& store = sharedStore();
    if (!store) {
        store = std::make_unique<KeyValueStore>(FileUtils::getInstance().getWritablePath() +
                                                "store.sqlite");
    }
    return *store;
}

// The destructor tries to save what is pending. References handed out earlier end here, and the
// next getInstance() opens the file afresh.
void KeyValueStore::destroyInstance() {
    sharedStore().reset();
}

KeyValueStore::KeyValueStore(const std::string& path) : KeyValueStore(path, Options{}) {}

// Each outcome of open() leaves a usable store, if need be one that works from memory. failing_ is
// set after the message and holds back repeats until writing works again.
KeyValueStore::KeyValueStore(const std::string& path, const Options& options)
    : path_(path), options_(options) {
    OpenResult result = open(options_.openWaitMs);
    lastAttempt_ = std::chrono::steady_clock::now();
    switch (result) {
        case OpenResult::Ready:
            break;
        case OpenResult::Damaged:
            recoverDamaged();
            break;
        case OpenResult::Locked:
            sprout::log(
                "store: \"%s\" is locked by another process; going on without it, changes "
                "are kept and written once it is free",
                path_.c_str());
            failing_ = true;
            break;
        case OpenResult::Unwritable:
            if (!readOnly_) {
                sprout::log(
                    "store: \"%s\" cannot be written now; changes are kept in memory and "
                    "written again later",
                    path_.c_str());
            }
            failing_ = true;
            break;
        case OpenResult::Missing:
            sprout::log("store: cannot create \"%s\"; values are kept for this run only",
                        path_.c_str());
            failing_ = true;
            break;
    }
}

KeyValueStore::~KeyValueStore() {
    if (groupDepth_ > 0) {
        // An open group is committed whatever its depth: a depth of 3 is set to 1 so that a single
        // commitGroup() reaches the outermost level.
        groupDepth_ = 1;
        commitGroup();
    }
    if (!pending_.empty()) {
        // Forced, because this is the last chance to save and the retry interval may not have
        // passed.
        reopenIfDue(true);
        writePending();
    }
    if (!pending_.empty()) {
        sprout::log("store: %zu change(s) could not be saved to \"%s\"", pending_.size(),
                    path_.c_str());
    }
    close();
}

// rcOut receives the SQLite code on failure too, so that the caller can classify it. The message
// in err is allocated by SQLite and has to go back through sqlite3_free().
bool KeyValueStore::exec(const char* sql, int* rcOut) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rcOut) *rcOut = rc;
    if (rc != SQLITE_OK) {
        if (!failing_) {
            sprout::log("store: \"%s\" failed on \"%s\": %s", sql, path_.c_str(),
                        err ? err : sqlite3_errmsg(db_));
        }
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Copies the table into values_, or returns false with the code in rcOut. The handle is a
// parameter because this runs before db_ is set.
bool KeyValueStore::loadValues(sqlite3* db, int* rcOut) {
    *rcOut = SQLITE_OK;
    // Asking sqlite_master first tells a file that has no table yet from one that cannot be read.
    sqlite3_stmt* has = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1, &has, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(has);
    sqlite3_finalize(has);
    if (rc == SQLITE_DONE) return true;  // a new, empty store
    if (rc != SQLITE_ROW) {
        *rcOut = rc;
        return false;
    }
    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &all, nullptr);
    // Rows are gathered here and merged after the last one, so a read that breaks off halfway
    // leaves values_ as it was.
    std::map<std::string, Value> loaded;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(all);
        if (rc != SQLITE_ROW) break;
        Value v;
        // The text is fetched before its length, so the length is that of the text form. Passing
        // it on keeps a key with an embedded zero byte whole.
        const unsigned char* key = sqlite3_column_text(all, 0);
        std::string k(key ? reinterpret_cast<const char*>(key) : "",
                      static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        int type = sqlite3_column_int(all, 1);
        // A type number outside 1 to 3 falls back to String instead of being cast.
        v.type = (type >= 1 && type <= 3) ? static_cast<ValueType>(type) : ValueType::String;
        switch (sqlite3_column_type(all, 2)) {
            case SQLITE_NULL:
                v.isNull = true;
                break;
            case SQLITE_INTEGER:
                v.number = sqlite3_column_int64(all, 2);
                break;
            // Besides text, this takes reals and blobs, which are kept as text.
            default: {
                v.isText = true;
                const unsigned char* text = sqlite3_column_text(all, 2);
                if (text) {
                    v.text.assign(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(all, 2)));
                }
            }
        }
        loaded[k] = std::move(v);
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        *rcOut = rc;
        return false;
    }
    // Keys changed while the file could not be read keep their newer values.
    for (auto& [k, v] : loaded) {
        // pending_ holds removals as well, so a key removed while the file was away is not brought
        // back by its old row.
        if (pending_.count(k) || groupChanges_.count(k)) continue;
        values_[k] = std::move(v);
    }
    return true;
}

// Checks and loads the file, then prepares it for writing. db_ is set once the check and the load
// have succeeded, and waitMs is how long SQLite waits for a lock held elsewhere. Values may have
// been loaded even when the result is Unwritable.
KeyValueStore::OpenResult KeyValueStore::open(int waitMs) {
    close();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // Taken before opening, since SQLITE_OPEN_CREATE can create the file. It decides later whether
    // a read-only attempt makes sense.
    bool exists = fs::is_regular_file(path_, ec);

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        if (!failing_) {
            sprout::log("store: open \"%s\" failed: %s", path_.c_str(),
                        db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        }
        // SQLite normally hands out a handle even when opening fails, and it has to be closed; a
        // null one is ignored.
        sqlite3_close_v2(db);
        return exists ? openReadOnly() : OpenResult::Missing;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, waitMs);

    // The integrity check reads every page, so a damaged file is found now rather than at the
    // first unlucky read.
    rc = checkIntegrity(db, path_);
    // Makes sure a failed load leaves an error code, so that the branch below deals with it.
    if (rc == SQLITE_OK && !loadValues(db, &rc) && rc == SQLITE_OK) rc = SQLITE_ERROR;
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        switch (classify(rc)) {
            case Fault::Busy:
                return OpenResult::Locked;
            case Fault::Damaged:
                return OpenResult::Damaged;
            default:
                // A read-only folder cannot hold the write-ahead log's index: read it read-only.
                if (!failing_) {
                    sprout::log("store: reading \"%s\" failed: %s", path_.c_str(),
                                sqlite3_errstr(rc));
                }
                return exists ? openReadOnly() : OpenResult::Unwritable;
        }
    }
    db_ = db;
    // SQLite may open a file read-only although read-write was requested, so the handle itself is
    // asked.
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    if (readOnly_) {
        sprout::log("store: \"%s\" is read-only; its values are kept, changes will not be saved",
                    path_.c_str());
        return OpenResult::Unwritable;
    }
    int rcExec = SQLITE_OK;
    // The chain stops at the first failure and leaves its code in rcExec. In WAL mode
    // synchronous=FULL syncs the log at each commit, so that a committed change outlasts a power
    // cut. The value column has no declared type, so integers and text keep the form they were
    // bound in.
    if (!exec("PRAGMA journal_mode=WAL", &rcExec) || !exec("PRAGMA synchronous=FULL", &rcExec) ||
        !exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
              "NULL, value) WITHOUT ROWID",
              &rcExec)) {
        close();
        Fault f = classify(rcExec);
        if (f == Fault::Busy) return OpenResult::Locked;
        if (f == Fault::Damaged) return OpenResult::Damaged;
        if (f == Fault::ReadOnly && exists) return openReadOnly();
        return OpenResult::Unwritable;
    }
    return OpenResult::Ready;
}

// Returns Unwritable even when the values were read, because the result says whether writing is
// possible; the one other outcome is Locked. A failure that is neither a lock nor damage moves on
// to the next URI.
KeyValueStore::OpenResult KeyValueStore::openReadOnly() {
    close();
    // Plain read-only first; where even the log's index cannot be made, as an immutable file
    // (then changes in an unmerged write-ahead log are not seen, but the file is left as it is).
    const std::string uris[] = {"file:" + uriPath(path_) + "?mode=ro",
                                "file:" + uriPath(path_) + "?immutable=1"};
    for (const std::string& uri : uris) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, options_.writeWaitMs);
            rc = checkIntegrity(db, path_);
            if (rc == SQLITE_OK && !loadValues(db, &rc) && rc == SQLITE_OK) rc = SQLITE_ERROR;
        }
        if (rc == SQLITE_OK) {
            db_ = db;
            if (!readOnly_) {
                sprout::log(
                    "store: \"%s\" is read-only; its values are kept, changes will not be "
                    "saved",
                    path_.c_str());
            }
            readOnly_ = true;
            return OpenResult::Unwritable;
        }
        sqlite3_close_v2(db);
        if (classify(rc) == Fault::Busy) return OpenResult::Locked;
        if (classify(rc) == Fault::Damaged) {
            // It cannot be moved aside from here; keep what can be read and leave the file.
            sprout::log("store: \"%s\" is damaged and read-only; it is left as it is",
                        path_.c_str());
            salvageFrom(path_);
            return OpenResult::Unwritable;
        }
    }
    if (!failing_) sprout::log("store: \"%s\" cannot be read", path_.c_str());
    return OpenResult::Unwritable;
}

void KeyValueStore::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Closes the handle before the file is renamed. If the name is taken, a counter is added, so a
// second damaged file within the same second ends in -1. On false the file is still at path_ and
// no handle is open.
bool KeyValueStore::moveAside(std::string* aside) {
    close();
    namespace fs = std::filesystem;
    std::error_code ec;
    *aside = path_ + ".corrupt-" + timestamp();
    for (int n = 1; fs::exists(*aside, ec); ++n) {
        *aside = path_ + ".corrupt-" + timestamp() + "-" + std::to_string(n);
    }
    fs::rename(path_, *aside, ec);
    if (ec) {
        sprout::log(
            "store: \"%s\" is damaged and could not be moved aside (%s); it is left as it "
            "is and changes are kept in memory",
            path_.c_str(), ec.message().c_str());
        return false;
    }
    // The log and shared-memory index belong to the old file; keep them beside it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path_ + suffix, ec)) {
            fs::rename(path_ + suffix, *aside + suffix, ec);
            // A log left under the old name could be taken for the new database's own, so one that
            // cannot be moved is deleted.
            if (ec) fs::remove(path_ + suffix, ec);
        }
    }
    return true;
}

// Adds readable rows to values_ without asking for an integrity check first. Keys already in
// memory are left as they are, which also makes the backward pass skip what the forward pass has
// read.
void KeyValueStore::salvageFrom(const std::string& file) {
    sqlite3* db = nullptr;
    size_t before = values_.size();
    std::string uri = "file:" + uriPath(file) + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        // Rows in key order up to the first unreadable page, then backwards from the end, so a
        // damaged page in the middle costs only the rows on it.
        for (const char* sql : {"SELECT key, type, value FROM kv ORDER BY key",
                                "SELECT key, type, value FROM kv ORDER BY key DESC"}) {
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &rows, nullptr) != SQLITE_OK) break;
            // The end of the table and an unreadable page both end the pass. With keys a to j
            // where e and f cannot be read, the first pass gets a to d and the second j down to g.
            while (sqlite3_step(rows) == SQLITE_ROW) {
                // writePending() binds keys as text, so a key of another type did not come from
                // it.
                if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) continue;
                std::string k(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                              static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
                if (values_.count(k)) continue;
                Value v;
                int type = sqlite3_column_int(rows, 1);
                v.type =
                    (type >= 1 && type <= 3) ? static_cast<ValueType>(type) : ValueType::String;
                int ct = sqlite3_column_type(rows, 2);
                if (ct == SQLITE_NULL) {
                    v.isNull = true;
                } else if (ct == SQLITE_INTEGER) {
                    v.number = sqlite3_column_int64(rows, 2);
                } else {
                    v.isText = true;
                    const unsigned char* text = sqlite3_column_text(rows, 2);
                    if (text) {
                        v.text.assign(reinterpret_cast<const char*>(text),
                                      static_cast<size_t>(sqlite3_column_bytes(rows, 2)));
                    }
                }
                values_[k] = std::move(v);
            }
            sqlite3_finalize(rows);
        }
    }
    sqlite3_close_v2(db);
    sprout::log("store: salvaged %zu value(s) from \"%s\"", values_.size() - before, file.c_str());
}

// If 8 of 10 rows can be read and memory was empty, values_ ends up with those 8 and the new file
// receives them in one transaction.
void KeyValueStore::recoverDamaged() {
    std::string aside;
    if (!moveAside(&aside)) {
        // Left in place: read what can be read, and write nothing over it.
        salvageFrom(path_);
        failing_ = true;
        return;
    }
    sprout::log("store: \"%s\" is damaged; moved aside to \"%s\"", path_.c_str(), aside.c_str());
    salvageFrom(aside);
    if (open(options_.openWaitMs) != OpenResult::Ready) {
        failing_ = true;
    }
    // The new file starts out empty, so the values in memory are queued as a whole, not just the
    // recent changes.
    for (const auto& [k, v] : values_)
        pending_[k] = v;
    // Without a writable handle this returns at once and the values wait in pending_.
    writePending();
}

// Reports the first failure of a series and stays quiet for the rest, until writePending() clears
// failing_.
void KeyValueStore::noteFailure(const char* what, int rc) {
    if (!failing_) {
        sprout::log(
            "store: %s on \"%s\" failed: %s; %zu change(s) kept in memory and written "
            "again later",
            what, path_.c_str(), sqlite3_errstr(rc), pending_.size());
    }
    failing_ = true;
}

// Returns true when pending_ has been saved or was empty. After an ordinary failure the changes
// stay queued, and the next call tries them again together with newer ones.
bool KeyValueStore::writePending() {
    if (pending_.empty()) {
        // Nothing is waiting, but a writable handle means an earlier failure is over.
        if (failing_ && db_ && !readOnly_) {
            sprout::log("store: \"%s\" is written again", path_.c_str());
            failing_ = false;
        }
        return true;
    }
    if (!db_ || readOnly_) return false;
    // open() may have left a different wait on this handle.
    sqlite3_busy_timeout(db_, options_.writeWaitMs);
    int rc = SQLITE_OK;
    // IMMEDIATE asks for the write lock at the start, so a lock held by another process shows up
    // here, before any change has been applied.
    if (!exec("BEGIN IMMEDIATE", &rc)) {
        if (classify(rc) == Fault::Damaged) {
            recoverDamaged();
            // recoverDamaged() calls writePending() itself for the new file, so an empty queue
            // tells that the changes got there.
            return pending_.empty();
        }
        noteFailure("a write", rc);
        return false;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    // One statement serves new and existing keys; excluded is the row that the insert would have
    // added.
    rc = sqlite3_prepare_v2(db_,
                            "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                            "value = excluded.value",
                            -1, &upsert, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &remove, nullptr);
    }
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        // An empty optional stands for a removed key. The two statements are prepared once and
        // reset for each key, which is cheaper than preparing them again.
        sqlite3_stmt* st = it->second ? upsert : remove;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it->second) {
            const Value& v = *it->second;
            sqlite3_bind_int(st, 2, static_cast<int>(v.type));
            if (v.isNull) {
                sqlite3_bind_null(st, 3);
            } else if (v.isText) {
                sqlite3_bind_text(st, 3, v.text.data(), static_cast<int>(v.text.size()),
                                  SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, 3, v.number);
            }
        }
        rc = sqlite3_step(st);
        // A finished step reports SQLITE_DONE; turning it into SQLITE_OK keeps the loop running
        // and lets the commit go ahead.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Done before the transaction ends, on success and failure alike. A statement that was not
    // prepared is null, which finalize accepts.
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (rc == SQLITE_OK) exec("COMMIT", &rc);
    if (rc != SQLITE_OK) {
        // Some errors make SQLite roll back by itself. Autocommit is then on again, and another
        // ROLLBACK would just fail.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (classify(rc) == Fault::Damaged) {
            recoverDamaged();
            return pending_.empty();
        }
        noteFailure("a write", rc);
        return false;
    }
    // Cleared after the commit has succeeded, so an earlier failure leaves the queue complete.
    pending_.clear();
    if (failing_) {
        sprout::log("store: unsaved changes written to \"%s\"", path_.c_str());
        failing_ = false;
    }
    return true;
}

// A writable handle needs nothing. A read-only one is tried again too, since the file may have
// become writable. With retrySeconds at 5, a change 3 s after the last attempt stays in memory,
// while one after 6 s opens the file again. The steady clock is not affected when the system time
// is set.
void KeyValueStore::reopenIfDue(bool force) {
    if (db_ && !readOnly_) return;
    auto now = std::chrono::steady_clock::now();
    if (!force && now - lastAttempt_ < std::chrono::duration<double>(options_.retrySeconds)) {
        return;
    }
    lastAttempt_ = now;
    // Takes the write wait instead of the open wait, because this can run inside a setter.
    OpenResult result = open(options_.writeWaitMs);
    if (result == OpenResult::Damaged) recoverDamaged();
    if (result == OpenResult::Ready) readOnly_ = false;
}

// Tries at once, regardless of the retry interval. The result covers pending_; changes of a group
// that is still open are held apart and not counted.
bool KeyValueStore::retryWrites() {
    reopenIfDue(true);
    return writePending();
}

// The pointer leads into values_, so use it before the next change to the store.
const KeyValueStore::Value* KeyValueStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// A stored number is true unless it is 0. Text other than true, 1, false and 0 gives the default,
// "yes" for instance.
bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* v = find(key);
    if (!v || v->isNull) return defaultValue;
    if (!v->isText) return v->number != 0;
    if (v->text == "true" || v->text == "1") return true;
    if (v->text == "false" || v->text == "0") return false;
    return defaultValue;
}

// Text goes through atoi, so 12abc gives 12 and abc gives 0, not the default.
int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = find(key);
    if (!v || v->isNull) return defaultValue;
    if (!v->isText) return static_cast<int>(v->number);
    return std::atoi(v->text.c_str());
}

// Numbers are converted, so a stored true reads as "1".
std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    const Value* v = find(key);
    if (!v || v->isNull) return defaultValue;
    if (!v->isText) return std::to_string(v->number);
    return v->text;
}

// The setters and removeKey() all come through here. Memory changes at once, in a group too, so
// getters see the new value before it is saved. A write that fails is not reported to the caller;
// the change stays in pending_.
void KeyValueStore::set(const std::string& key, Change change) {
    if (groupDepth_ > 0) {
        // The first change to a key in a group saves the old value: with 1 stored and then 2 and 3
        // set, the undo entry stays 1. An empty entry records that the key did not exist.
        if (!groupUndo_.count(key)) {
            const Value* old = find(key);
            groupUndo_[key] = old ? Change(*old) : Change();
        }
        groupChanges_[key] = change;
    }
    if (change) {
        // Copied, not moved, because change is still needed for pending_ below.
        values_[key] = *change;
    } else {
        values_.erase(key);
    }
    if (groupDepth_ > 0) return;
    pending_[key] = std::move(change);
    // Has to follow the line above: reopening loads the file, and loadValues() spares the new
    // value because its key is in pending_.
    reopenIfDue(false);
    writePending();
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    Value v;
    v.type = ValueType::Bool;
    v.number = value ? 1 : 0;
    set(key, v);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    Value v;
    v.type = ValueType::Integer;
    v.number = value;
    set(key, v);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    Value v;
    v.type = ValueType::String;
    v.isText = true;
    v.text = value;
    set(key, v);
}

// A stored null counts as present, although the getters answer it with the default.
bool KeyValueStore::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

void KeyValueStore::removeKey(const std::string& key) {
    set(key, Change());
}

// Groups nest by counting. An inner call joins the running group and needs a commitGroup() of its
// own.
void KeyValueStore::beginGroup() {
    if (groupDepth_++ > 0) return;
    groupChanges_.clear();
    groupUndo_.clear();
}

// An inner commit returns true without writing, as its changes wait for the outermost one. That
// one moves them into pending_, where they replace older unsaved changes to the same keys, and its
// result tells whether the queue was saved.
bool KeyValueStore::commitGroup() {
    if (groupDepth_ == 0) return true;
    if (--groupDepth_ > 0) return true;
    for (auto& [k, change] : groupChanges_)
        pending_[k] = std::move(change);
    groupChanges_.clear();
    groupUndo_.clear();
    reopenIfDue(false);
    return writePending();
}

// Ends the group at whatever depth it is and puts the saved values back into values_. Keys that
// did not exist before are erased, and groupChanges_ is dropped without being handed to pending_.
void KeyValueStore::rollbackGroup() {
    if (groupDepth_ == 0) return;
    groupDepth_ = 0;
    for (auto& [k, old] : groupUndo_) {
        if (old) {
            values_[k] = *old;
        } else {
            values_.erase(k);
        }
    }
    groupChanges_.clear();
    groupUndo_.clear();
}

}  // namespace sprout
