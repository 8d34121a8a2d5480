#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace sprout {

// Durable bool / int / string values by key, kept in one SQLite file.
//
// Every set outside a group is its own committed transaction, written through at once. Sets
// between beginGroup() and commitGroup() (or inside a Group object) land together as one
// transaction: after a crash or power cut a reopened store shows the whole group or none of it.
// The journal is a write-ahead log synced on every commit (synchronous=FULL), so a commit that
// has returned survives kill -9 and power loss.
//
// A file that cannot be opened or fails its integrity check is renamed aside to
// "<file>.corrupt-<timestamp>" with a log line, and the store starts empty. Keys and values go
// through bound parameters only.
class KeyValueStore {
  public:
    // The shared store: "store.sqlite" in the data folder (FileUtils::getWritablePath()).
    static KeyValueStore& getInstance();
    // Closes the shared store so the next getInstance() opens it again (tests, data folder
    // changes).
    static void destroyInstance();

    // Opens (or creates) the store at `path`.
    explicit KeyValueStore(const std::string& path);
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

    // Groups nest; only the outermost commit writes. commitGroup() returns false when the write
    // failed (then none of the group's values are stored).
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

    const std::string& getPath() const { return path_; }
    // False only when even a fresh file could not be created (values then live nowhere and every
    // get answers its default).
    bool isOpen() const { return db_ != nullptr; }

  private:
    enum class ValueType { Bool = 1, Integer = 2, String = 3 };

    bool open();
    bool prepareSchema();
    void close();
    void moveAside(const char* reason);
    bool exec(const char* sql);
    sqlite3_stmt* lookUp(const std::string& key);
    void put(const std::string& key, ValueType type, const std::string* text, long long number);
    void logError(const char* what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    int groupDepth_ = 0;
    bool groupFailed_ = false;
};

}  // namespace sprout
