#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sprout {

// File look-up through an ordered list of search paths, reading bytes, and the writable
// per-user data folder (store, screenshots).
//
// Resolution: an absolute path is used as it is; a relative name is tried under each search
// path in the order they were added (first match wins), then as given (relative to the working
// directory). The asset root, when set, is the base that relative search paths hang off.
class FileUtils {
  public:
    static FileUtils& getInstance();

    // Root folder of the asset tree; relative search paths are resolved under it. Also tried
    // itself, after the search paths.
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // Appends a search path; a path already in the list is not added twice.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of an existing file, or an empty string when nothing matches. Relative names
    // that were found are remembered (asset look-ups repeat a lot); changing the search paths or
    // the asset root, or purgeCachedEntries(), forgets them.
    std::string fullPathForFilename(const std::string& name) const;
    void purgeCachedEntries();
    // Changes whenever remembered look-ups are forgotten (search paths, asset root, purge, a
    // removed file): caches keyed by the names asked for compare it to know they still hold.
    uint64_t getLookupGeneration() const {
        return lookupGeneration_.load(std::memory_order_acquire);
    }
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    // Size in bytes of the file `name` resolves to; empty optional when there is none.
    std::optional<uint64_t> getFileSize(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path);

    // The whole file, resolved through the search paths. Empty optional when missing, unreadable
    // or larger than 512 MB.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Writes bytes to `path` (absolute or relative to the working directory) through a temporary
    // file and a rename, so readers never see half a file.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    bool writeStringToFile(const std::string& data, const std::string& path) const;

    // The writable data folder, with a trailing '/'. Chosen, in order, by setWritablePath (the
    // desktop's data-folder flag), the program's DATA_DIR setting (ProgramIdentity),
    // $XDG_DATA_HOME/<program>, ~/.local/share/<program>. Created on first use.
    std::string getWritablePath() const;
    // An empty path removes the override.
    void setWritablePath(const std::string& path);

    bool createDirectories(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    // Clears search paths, the asset root and the writable override (tests).
    void reset();

  private:
    std::string resolve(const std::string& name) const;

    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writableOverride_;
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
    mutable std::atomic<uint64_t> lookupGeneration_{0};
};

}  // namespace sprout
