#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace artgen {

// The generated asset tree. Files go where the game's search paths find them:
//   - a name that starts with "common/", "sound/" or "particle/" is stored as it is;
//   - otherwise sounds (.mp3) go under "sound/", particle files (.plist) under "particle/" and
//     everything else (pictures, layouts, fonts) under "common/", unless the source names another
//     folder (particle textures use "particle").
// Files are rewritten only when their bytes change; files the generator no longer makes are
// removed at the end (only inside a tree that carries the generator's stamp).
class AssetTree {
  public:
    explicit AssetTree(std::string root);

    // Relative path (from the root) where `name` is stored.
    static std::string storedPath(const std::string& name, const std::string& folder = "");

    // Writes `data` for the game name `name`; returns false on an I/O error or a duplicate.
    bool write(const std::string& name, const std::vector<uint8_t>& data,
               const std::string& folder = "");
    bool write(const std::string& name, const std::string& data, const std::string& folder = "");

    // Removes stale files and writes the stamp. Returns false on an I/O error.
    bool finish();

    const std::string& root() const { return root_; }
    int written() const { return written_; }
    int unchanged() const { return unchanged_; }
    const std::set<std::string>& produced() const { return produced_; }

  private:
    std::string root_;
    std::set<std::string> produced_;
    int written_ = 0;
    int unchanged_ = 0;
};

}  // namespace artgen
