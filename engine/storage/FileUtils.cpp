/*
 * Turns asset names into full paths by trying the search paths in order, and builds the existence,
 * size and reading calls on that one look-up. Found paths are cached under a mutex, and a
 * generation counter goes up when the cache is emptied so that other caches can notice. Writing,
 * removing and creating folders take the path as given, without the search paths. Failed look-ups
 * and reads come back as an empty string or optional and failed writes as false; the filesystem
 * calls are given error codes to report failure without throwing.
 */
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/ProgramIdentity.h"

namespace fs = std::filesystem;

namespace sprout {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(const std::string& root) {
    assetRoot_ = root;
    purgeCachedEntries();
}

// Clearing and counting share one lock, and the release half of the increment pairs with the
// acquire load in getLookupGeneration().
void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    fullPathCache_.clear();
    lookupGeneration_.fetch_add(1, std::memory_order_acq_rel);
}

void FileUtils::addSearchPath(const std::string& path) {
    // A repeated path keeps its first place in the order, so the cached results still hold and no
    // purge is needed.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), path) != searchPaths_.end()) return;
    searchPaths_.push_back(path);
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    purgeCachedEntries();
}

// An error, such as a folder that may not be searched, is dropped and counts as no file.
static bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Absolute names skip the cache and are checked on disk each time. A cached relative name is
// returned without touching the disk, so purgeCachedEntries() is needed after files are removed by
// other means than removeFile().
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        auto it = fullPathCache_.find(name);
        if (it != fullPathCache_.end()) return it->second;
    }
    std::string full = resolve(name);
    // Misses are not cached, so a file that appears later is found. The lock is not held during
    // resolve(), which keeps disk access outside it.
    if (!full.empty()) {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        fullPathCache_.emplace(name, full);
    }
    return full;
}

// With asset root /game and search path img, a.png is tried as /game/img/a.png, then /game/a.png,
// then a.png in the working directory. A search path that is itself absolute is not put under the
// root.
std::string FileUtils::resolve(const std::string& name) const {
    fs::path p(name);
    if (p.is_absolute()) return isRegularFile(p) ? name : std::string();
    for (const std::string& sp : searchPaths_) {
        fs::path base(sp);
        if (!base.is_absolute() && !assetRoot_.empty()) base = fs::path(assetRoot_) / base;
        fs::path candidate = base / p;
        if (isRegularFile(candidate)) return candidate.string();
    }
    if (!assetRoot_.empty()) {
        fs::path candidate = fs::path(assetRoot_) / p;
        if (isRegularFile(candidate)) return candidate.string();
    }
    if (isRegularFile(p)) return p.string();
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<uint64_t> FileUtils::getFileSize(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return std::nullopt;
    std::error_code ec;
    auto size = fs::file_size(full, ec);
    // The file can vanish between the look-up and this query.
    if (ec) return std::nullopt;
    return static_cast<uint64_t>(size);
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return fs::path(path).is_absolute();
}

// Files larger than this are refused (a name that points at something absurd must not take
// the game down).
static constexpr std::streamoff kMaxFileBytes = std::streamoff(512) << 20;

// Reads a whole file in one go (size first, then one read) into a byte container.
template <typename Container>
static std::optional<Container> readWholeFile(const std::string& full) {
    // Opening at the end makes tellg() give the size.
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    if (size > kMaxFileBytes) {
        log("FileUtils: %s is too large to read (%lld bytes)", full.c_str(),
            static_cast<long long>(size));
        return std::nullopt;
    }
    Container data(static_cast<size_t>(size), 0);
    in.seekg(0);
    // An empty file skips the read and gives an empty container, not an empty optional. A read
    // that comes up short, as when the file shrank after it was measured, fails as a whole.
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) return std::nullopt;
    return data;
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return std::nullopt;
    return readWholeFile<std::vector<uint8_t>>(full);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return std::nullopt;
    return readWholeFile<std::string>(full);
}

// The temporary file lies in the target's own folder, so the rename stays on one filesystem. When
// a step fails, the old target is still in place.
bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    fs::path target(path);
    std::error_code ec;
    // An error here is not examined, since opening the temporary file then fails and is reported.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path tmp = target;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            log("FileUtils: cannot write %s", tmp.c_str());
            return false;
        }
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the stream state before
        // the rename replaces the old file.
        out.flush();
        if (!out) {
            log("FileUtils: write failed for %s", tmp.c_str());
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        log("FileUtils: cannot rename %s to %s: %s", tmp.c_str(), target.c_str(),
            ec.message().c_str());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const {
    return writeDataToFile(std::vector<uint8_t>(data.begin(), data.end()), path);
}

// An empty environment variable counts as unset. With XDG_DATA_HOME at /data and a program named
// demo the result is /data/demo/; with neither variable usable it is ./demo-data/. A folder that
// cannot be created is logged and its path returned all the same.
std::string FileUtils::getWritablePath() const {
    std::string dir;
    if (!writableOverride_.empty()) {
        dir = writableOverride_;
    } else if (auto setting = ProgramIdentity::setting("DATA_DIR")) {
        dir = *setting;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = std::string(xdg) + "/" + ProgramIdentity::name();
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::string(home) + "/.local/share/" + ProgramIdentity::name();
    } else {
        dir = "./" + ProgramIdentity::name() + "-data";
    }
    if (dir.back() != '/') dir += '/';
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) log("FileUtils: cannot create data folder %s: %s", dir.c_str(), ec.message().c_str());
    return dir;
}

void FileUtils::setWritablePath(const std::string& path) {
    writableOverride_ = path;
}

bool FileUtils::createDirectories(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    // An error still counts as success when the folder is there, for example because another
    // process made it meanwhile.
    return !ec || isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    // Several cached names can lead to one file, so the whole cache is dropped rather than one
    // entry. A path that did not exist gives false and leaves the cache alone.
    if (removed) {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        fullPathCache_.clear();
        lookupGeneration_.fetch_add(1, std::memory_order_acq_rel);
    }
    return removed;
}

void FileUtils::reset() {
    assetRoot_.clear();
    searchPaths_.clear();
    writableOverride_.clear();
    purgeCachedEntries();
}

}  // namespace sprout
