/*
 * Stores typed values by key in an SQLite table, with optional grouping of writes into one
 * transaction. The constructor opens and checks the database; if that fails it moves the file
 * aside and tries once more with a fresh one. Getters go through lookUp() and setters through
 * put(), sharing three prepared statements that live as long as the connection. When no database
 * could be opened, db_ stays null, reads give the caller's default and writes are dropped. Groups
 * nest by a depth counter, and one failed write makes the whole group roll back.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {

std::unique_ptr<KeyValueStore>& sharedStore() {
    // Created on first use; holding a unique_ptr lets destroyInstance() drop the store and a later
    // getInstance() build a new one.
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The text takes 15 characters plus the terminator, well within the buffer.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    auto& store = sharedStore();
    if (!store) {
        // The folder is read only when the store is created, so a later setWritablePath() has no
        // effect until destroyInstance().
        store = std::make_unique<KeyValueStore>(FileUtils::getInstance().getWritablePath() +
                                                "store.sqlite");
    }
    return *store;
}

void KeyValueStore::destroyInstance() {
    sharedStore().reset();
}

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) {
    if (open()) return;
    moveAside("unreadable or corrupt");
    if (!open()) {
        sprout::log("store: cannot create \"%s\"; values will not be kept", path_.c_str());
    }
}

KeyValueStore::~KeyValueStore() {
    if (groupDepth_ > 0) {
        // Collapses any nesting, so that the single commitGroup() below ends the transaction:
        // stored if its writes succeeded, rolled back if not.
        groupDepth_ = 1;
        commitGroup();
    }
    close();
}

bool KeyValueStore::open() {
    // Lets the constructor call open() a second time without leaking a handle.
    close();
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sprout::log("store: open \"%s\" failed: %s", path_.c_str(),
                    db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        close();
        return false;
    }
    if (!prepareSchema()) {
        close();
        return false;
    }
    return true;
}

bool KeyValueStore::prepareSchema() {
    // Waits up to 2000 ms for a lock held by another connection before giving up with a busy
    // error.
    sqlite3_busy_timeout(db_, 2000);
    // The integrity check reads every page, so a damaged file is found now rather than at the
    // first unlucky read.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        logError("integrity check");
        return false;
    }
    bool healthy = false;
    int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        // A sound database yields a single row reading "ok"; otherwise the rows describe problems,
        // and the first one is logged.
        healthy = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
        if (!healthy) {
            sprout::log("store: integrity check of \"%s\" failed: %s", path_.c_str(),
                        text ? reinterpret_cast<const char*>(text) : "?");
        }
    } else {
        logError("integrity check");
    }
    // The text points into the statement's memory, so this must come after the last use of it.
    sqlite3_finalize(check);
    if (!healthy) return false;

    // The value column has no declared type, so SQLite keeps integers as integers and text as
    // text, which the getters rely on. FULL syncs the write-ahead log at each commit.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
              "NULL, value) WITHOUT ROWID")) {
        return false;
    }
    // Prepared after the table is created, because compiling these statements needs kv to exist.
    // If one fails, open() calls close(), which finalizes those already made.
    if (sqlite3_prepare_v3(db_, "SELECT type, value FROM kv WHERE key = ?1", -1,
                           SQLITE_PREPARE_PERSISTENT, &selectStmt_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_,
                           "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsertStmt_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &deleteStmt_, nullptr) != SQLITE_OK) {
        logError("prepare");
        return false;
    }
    return true;
}

void KeyValueStore::close() {
    // Statements go before the connection. Finalizing null does nothing, so a half-opened or
    // already closed store can pass through here.
    sqlite3_finalize(selectStmt_);
    sqlite3_finalize(upsertStmt_);
    sqlite3_finalize(deleteStmt_);
    selectStmt_ = upsertStmt_ = deleteStmt_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::moveAside(const char* reason) {
    // The connection must let go of the file before it is renamed.
    close();
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::string aside = path_ + ".corrupt-" + timestamp();
    // Two files set aside within the same second would share a name, so "-1", "-2" and so on are
    // added until one is free.
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = path_ + ".corrupt-" + timestamp() + "-" + std::to_string(n);
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        sprout::log("store: \"%s\" is %s and could not be moved aside (%s); removing it",
                    path_.c_str(), reason, ec.message().c_str());
        fs::remove(path_, ec);
    } else {
        sprout::log("store: \"%s\" is %s; moved aside to \"%s\", starting from defaults",
                    path_.c_str(), reason, aside.c_str());
    }
    // The log and shared-memory index belong to the old file; keep them beside it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // Left under the old name, these would be picked up by SQLite as part of the new database.
        if (fs::exists(path_ + suffix, ec)) {
            fs::rename(path_ + suffix, aside + suffix, ec);
            if (ec) fs::remove(path_ + suffix, ec);
        }
    }
}

bool KeyValueStore::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        sprout::log("store: \"%s\" failed on \"%s\": %s", sql, path_.c_str(),
                    err ? err : sqlite3_errmsg(db_));
        // SQLite allocated the message, so its own free function releases it; null is accepted.
        sqlite3_free(err);
        return false;
    }
    return true;
}

void KeyValueStore::logError(const char* what) {
    sprout::log("store: %s on \"%s\" failed: %s", what, path_.c_str(),
                db_ ? sqlite3_errmsg(db_) : "not open");
}

// Returns the shared select statement standing on the found row, with the type in column 0 and the
// value in column 1. The caller must copy what it needs and then reset the statement, which ends
// the read. Null covers an absent key, a failed read and a closed store alike.
sqlite3_stmt* KeyValueStore::lookUp(const std::string& key) {
    if (!db_) return nullptr;
    // SQLite refuses to bind to a statement that has been stepped and not reset.
    sqlite3_reset(selectStmt_);
    sqlite3_bind_text(selectStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(selectStmt_);
    if (rc == SQLITE_ROW) return selectStmt_;
    if (rc != SQLITE_DONE) logError("read");
    sqlite3_reset(selectStmt_);
    return nullptr;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    if (!row) return defaultValue;
    bool value = defaultValue;
    // Goes by how the value is actually stored, not by the type column. Any nonzero integer is
    // true; text other than "true", "1", "false" or "0", such as "yes", leaves the default.
    if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
        value = sqlite3_column_int64(row, 1) != 0;
    } else {
        const unsigned char* text = sqlite3_column_text(row, 1);
        std::string s = text ? reinterpret_cast<const char*>(text) : "";
        if (s == "true" || s == "1") value = true;
        if (s == "false" || s == "0") value = false;
    }
    sqlite3_reset(row);
    return value;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    if (!row) return defaultValue;
    int value = defaultValue;
    // Read before the value is fetched, since fetching it as text may convert the column.
    int type = sqlite3_column_type(row, 1);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        value = sqlite3_column_int(row, 1);
    } else if (type == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(row, 1);
        // atoi() takes the leading digits: "12abc" gives 12, and "abc" gives 0 rather than the
        // default.
        value = text ? std::atoi(reinterpret_cast<const char*>(text)) : defaultValue;
    }
    sqlite3_reset(row);
    return value;
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    sqlite3_stmt* row = lookUp(key);
    if (!row) return defaultValue;
    std::string value = defaultValue;
    if (sqlite3_column_type(row, 1) != SQLITE_NULL) {
        const unsigned char* text = sqlite3_column_text(row, 1);
        // Asked for after the text, so that it counts the bytes of the converted form: a stored 42
        // comes back as "42" with length 2. The explicit length also keeps embedded zero bytes.
        int n = sqlite3_column_bytes(row, 1);
        if (text) value.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
    }
    sqlite3_reset(row);
    return value;
}

// A non-null text is stored and number ignored; with null text, number is stored. An existing key
// has its type and value replaced.
void KeyValueStore::put(const std::string& key, ValueType type, const std::string* text,
                        long long number) {
    if (!db_) {
        // Lets a nested commitGroup() report the loss as well.
        if (groupDepth_ > 0) groupFailed_ = true;
        return;
    }
    // A group whose transaction could not start (or already failed) must not leak single writes.
    if (groupDepth_ > 0 && groupFailed_) return;
    sqlite3_reset(upsertStmt_);
    sqlite3_bind_text(upsertStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsertStmt_, 2, static_cast<int>(type));
    if (text) {
        sqlite3_bind_text(upsertStmt_, 3, text->data(), static_cast<int>(text->size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(upsertStmt_, 3, number);
    }
    int rc = sqlite3_step(upsertStmt_);
    // Resets before the result is examined, so that the statement is free for the next write even
    // after an error.
    sqlite3_reset(upsertStmt_);
    if (rc != SQLITE_DONE) {
        logError("write");
        if (groupDepth_ > 0) groupFailed_ = true;
    }
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    put(key, ValueType::Bool, nullptr, value ? 1 : 0);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    put(key, ValueType::Integer, nullptr, value);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    put(key, ValueType::String, &value, 0);
}

bool KeyValueStore::hasKey(const std::string& key) {
    sqlite3_stmt* row = lookUp(key);
    if (!row) return false;
    sqlite3_reset(row);
    return true;
}

void KeyValueStore::removeKey(const std::string& key) {
    if (!db_ || (groupDepth_ > 0 && groupFailed_)) return;
    sqlite3_reset(deleteStmt_);
    sqlite3_bind_text(deleteStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(deleteStmt_);
    sqlite3_reset(deleteStmt_);
    // Deleting an absent key also ends in SQLITE_DONE, so it is not an error.
    if (rc != SQLITE_DONE) {
        logError("remove");
        if (groupDepth_ > 0) groupFailed_ = true;
    }
}

void KeyValueStore::beginGroup() {
    // The depth rises even if BEGIN fails below, so each beginGroup() still pairs with one
    // commitGroup().
    if (groupDepth_++ > 0) return;
    groupFailed_ = false;
    // IMMEDIATE takes the write lock now, so a competing writer makes the group fail here rather
    // than at its first write.
    if (db_ && !exec("BEGIN IMMEDIATE")) groupFailed_ = true;
}

bool KeyValueStore::commitGroup() {
    if (groupDepth_ == 0) return true;
    // For begin, begin, commit, commit the depth goes 1, 2, 1, 0, and only the last call sends
    // COMMIT. An inner commit just reports whether the group has held up so far.
    if (--groupDepth_ > 0) return !groupFailed_;
    if (!db_) return false;
    if (groupFailed_) {
        sprout::log("store: a write in the group failed; the group is not stored");
        exec("ROLLBACK");
        return false;
    }
    if (!exec("COMMIT")) {
        // A failed COMMIT can leave the transaction open or have ended it already. Autocommit is
        // off only while one is open, and ROLLBACK without one would be an error.
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        return false;
    }
    return true;
}

void KeyValueStore::rollbackGroup() {
    if (groupDepth_ == 0) return;
    // Abandons all nesting levels at once, not only the innermost.
    groupDepth_ = 0;
    groupFailed_ = false;
    if (db_ && !sqlite3_get_autocommit(db_)) exec("ROLLBACK");
}

}  // namespace sprout
