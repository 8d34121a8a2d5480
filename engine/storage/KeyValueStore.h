#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace sprout {

// Durable bool / int / string values by key, kept in one SQLite file.
//
// Every value read at open and every value set since lives in memory, so reads never touch the
// disk and a store that cannot be written keeps working for the run. Every set outside a group
// is written through at once as its own transaction. Sets between beginGroup() and
// commitGroup() (or inside a Group object) are written together as one transaction: after a
// crash or power cut a reopened store shows the whole group or none of it. The journal is a
// write-ahead log synced on every commit (synchronous=FULL), so a commit that has returned true
// survives kill -9 and power loss.
//
// A store that cannot be used right now is never thrown away:
// - busy or locked by another process: the open waits a bounded time; if the lock is still
//   held the store starts from defaults, keeps every change in memory and opens again later,
//   taking the file's values for every key not changed meanwhile;
// - read-only (file or folder): opened read-only, every value kept, changes stay in memory;
// - disk full or I/O errors: the values stay in memory and unsaved changes are written again
//   at the next write (at most once per retry interval) and when the store closes.
// Only a file that is readable but fails its integrity check (or is not a database) is
// damaged: it is renamed aside to "<file>.corrupt-<timestamp>" (never deleted), the values
// that can still be read from it are copied into a new file, and the store goes on from there.
// Keys and values go through bound parameters only.
class KeyValueStore {
  public:
    struct Options {
        // How long the open waits for another process's lock before going on without it.
        int openWaitMs = 2000;
        // How long one write waits for a lock (it runs on the game's thread).
        int writeWaitMs = 250;
        // Least time between two attempts to reopen or rewrite a store that failed.
        double retrySeconds = 1.0;
    };

    // The shared store: "store.sqlite" in the data folder (FileUtils::getWritablePath()).
    static KeyValueStore& getInstance();
    // Closes the shared store so the next getInstance() opens it again (tests, data folder
    // changes).
    static void destroyInstance();

    // Opens (or creates) the store at `path`.
    explicit KeyValueStore(const std::string& path);
    KeyValueStore(const std::string& path, const Options& options);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);

    // Groups nest; only the outermost commit writes. commitGroup() returns false when the
    // group could not be written now (its values stay in memory and are written again later).
    void beginGroup();
    bool commitGroup();
    // Drops every set since the outermost beginGroup().
    void rollbackGroup();
    bool inGroup() const { return groupDepth_ > 0; }

    // Opens a group on construction and commits it on destruction (or earlier with commit()).
    class Group {
      public:
        explicit Group(KeyValueStore& store) : store_(&store) { store_->beginGroup(); }
        ~Group() { commit(); }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        bool commit() {
            if (!store_) return true;
            KeyValueStore* s = store_;
            store_ = nullptr;
            return s->commitGroup();
        }

      private:
        KeyValueStore* store_;
    };

    // Writes the unsaved changes now if the store can take them (ignores the retry interval).
    // True when nothing is left unsaved.
    bool retryWrites();

    const std::string& getPath() const { return path_; }
    // The file is open for writing.
    bool isOpen() const { return db_ != nullptr && !readOnly_; }
    bool isReadOnly() const { return readOnly_; }
    // Changes held only in memory (not yet in the file).
    size_t unsavedCount() const { return pending_.size(); }

  private:
    enum class ValueType { Bool = 1, Integer = 2, String = 3 };
    struct Value {
        ValueType type = ValueType::String;
        bool isText = false;
        bool isNull = false;
        long long number = 0;
        std::string text;
    };
    using Change = std::optional<Value>;  // empty: the key is removed

    enum class OpenResult { Ready, Locked, Unwritable, Damaged, Missing };

    OpenResult open(int waitMs);
    OpenResult openReadOnly();
    bool loadValues(sqlite3* db, int* rcOut);
    void close();
    bool moveAside(std::string* aside);
    void salvageFrom(const std::string& aside);
    void recoverDamaged();
    bool writePending();
    void reopenIfDue(bool force);
    bool exec(const char* sql, int* rcOut = nullptr);
    void set(const std::string& key, Change change);
    const Value* find(const std::string& key) const;
    void noteFailure(const char* what, int rc);

    std::string path_;
    Options options_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::map<std::string, Value> values_;
    std::map<std::string, Change> pending_;
    // Inside a group: what the group changed, and each changed key's value before it.
    std::map<std::string, Change> groupChanges_;
    std::map<std::string, Change> groupUndo_;
    int groupDepth_ = 0;
    bool failing_ = false;  // the last write failed (logged once until one succeeds)
    std::chrono::steady_clock::time_point lastAttempt_{};
};

}  // namespace sprout
