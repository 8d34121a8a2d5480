/*
 * Turns AngelCode text font descriptions into shared, reference-counted fonts and looks up their
 * glyphs, kerning and page textures. A request resolves the name to a full path and tries the
 * cache; on a miss the text is split line by line into a tag and its fields, the result is
 * checked, and the page pictures are fetched through the texture cache. Only a font that passes
 * all of this is cached. The cache holds its own reference to a font, and the purge hook, added on
 * the cache's first use, drops fonts with no other holder.
 */
#include "engine/render/BitmapFont.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {

// The map is allocated once and never deleted, so it releases no fonts during static destruction
// at exit. The static flag keeps the purge hook from being added again on later calls.
std::map<std::string, RefPtr<BitmapFont>>& cache() {
    static auto* c = new std::map<std::string, RefPtr<BitmapFont>>();
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Director::getInstance()->addPurgeHook([] { BitmapFont::purgeUnused(); });
    }
    return *c;
}

// "key=value key="quoted value" ..." after the line's tag.
std::map<std::string, std::string> parseFields(const std::string& line, std::string& tag) {
    // For `page id=0 file="a b.png"` the tag is `page`, `id` maps to `0` and `file` to `a b.png`;
    // the quotes keep the space. A repeated key keeps its last value.
    std::map<std::string, std::string> fields;
    size_t i = 0, n = line.size();
    while (i < n && line[i] == ' ')
        ++i;
    size_t start = i;
    while (i < n && line[i] != ' ')
        ++i;
    tag = line.substr(start, i - start);
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t k = i;
        while (i < n && line[i] != '=' && line[i] != ' ')
            ++i;
        std::string key = line.substr(k, i - k);
        // A word without '=' is dropped; i already stands past it, so the loop goes on with the
        // next one.
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line; i then becomes n + 1, which ends the
            // loop.
            if (close == std::string::npos) close = n;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t v = i;
            while (i < n && line[i] != ' ' && line[i] != '\r')
                ++i;
            value = line.substr(v, i - v);
        }
        if (!key.empty()) fields[key] = value;
    }
    return fields;
}

// Leaves `out` untouched on failure, so callers keep the default they put there. Trailing text is
// accepted (`12px` gives 12), but a value that does not start with a number, or lies beyond one
// million either way, is refused.
bool toInt(const std::map<std::string, std::string>& f, const char* key, int& out) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str() || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// Keeps the slash so that a file name can be appended directly: `fonts/a.fnt` gives `fonts/`, and
// `a.fnt` gives an empty string.
std::string dirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

BitmapFont* BitmapFont::getOrLoad(const std::string& fntFile) {
    auto& fu = FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(fntFile);
    if (full.empty()) {
        log("BitmapFont: font file '%s' not found", fntFile.c_str());
        return nullptr;
    }
    // Keyed by full path, so different names that resolve to the same file share one font.
    auto& c = cache();
    auto it = c.find(full);
    if (it != c.end()) return it->second.get();
    auto text = fu.getStringFromFile(full);
    if (!text) {
        log("BitmapFont: font file '%s' could not be read", fntFile.c_str());
        return nullptr;
    }
    BitmapFont* font = createFromText(*text, dirOf(full), fntFile);
    // Failures are not stored, so the next request tries the file again.
    if (font) c[full] = font;
    return font;
}

BitmapFont* BitmapFont::createFromText(const std::string& text, const std::string& dir,
                                       const std::string& name) {
    RefPtr<BitmapFont> font;
    {
        auto* f = new BitmapFont();
        font = f;
        f->release();  // held by `font` only
    }
    std::istringstream in(text);
    std::string line, tag;
    bool sawCommon = false;
    std::map<int, std::string> pageFiles;
    while (std::getline(in, line)) {
        auto fields = parseFields(line, tag);
        if (tag == "common") {
            sawCommon = toInt(fields, "lineHeight", font->lineHeight_);
            toInt(fields, "base", font->base_);
        } else if (tag == "page") {
            int id = 0;
            auto file = fields.find("file");
            // Ids must be 0 to 63 because they index pages_, which is later resized to fit the
            // highest one.
            if (toInt(fields, "id", id) && file != fields.end() && id >= 0 && id < 64)
                pageFiles[id] = file->second;
        } else if (tag == "char") {
            int id = 0;
            Glyph g;
            // A char without a usable id is skipped; its other fields may be missing and then keep
            // the Glyph defaults.
            if (!toInt(fields, "id", id) || id < 0) continue;
            toInt(fields, "x", g.x);
            toInt(fields, "y", g.y);
            toInt(fields, "width", g.width);
            toInt(fields, "height", g.height);
            toInt(fields, "xoffset", g.xOffset);
            toInt(fields, "yoffset", g.yOffset);
            toInt(fields, "xadvance", g.xAdvance);
            toInt(fields, "page", g.page);
            font->glyphs_[static_cast<uint32_t>(id)] = g;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            // `first` goes in the upper 32 bits, the layout getKerning also builds: the pair 65,
            // 86 becomes 65 * 2^32 + 86. Change both together.
            if (toInt(fields, "first", first) && toInt(fields, "second", second) &&
                toInt(fields, "amount", amount))
                font->kerning_[(uint64_t(uint32_t(first)) << 32) | uint32_t(second)] = amount;
        }
    }
    if (!sawCommon || font->lineHeight_ <= 0 || font->glyphs_.empty() || pageFiles.empty()) {
        log("BitmapFont: '%s' is not a readable AngelCode text font", name.c_str());
        return nullptr;
    }
    auto& fu = FileUtils::getInstance();
    for (auto& [id, file] : pageFiles) {
        // Ids may have gaps: with pages 0 and 2, slot 1 stays null and getPage returns null for
        // it.
        if (static_cast<size_t>(id) >= font->pages_.size()) font->pages_.resize(id + 1);
        std::string path = !dir.empty() && fu.isFileExist(dir + file) ? dir + file : file;
        Texture* t = TextureCache::getInstance().addImage(path);
        if (t->isEmpty()) {
            log("BitmapFont: page picture '%s' of '%s' could not be loaded", file.c_str(),
                name.c_str());
            return nullptr;
        }
        font->pages_[id] = t;
    }
    // Balances the later autorelease, so the font outlives the local `font` and the caller has
    // time to retain it.
    font->retain();
    font->autorelease();
    return font.get();
}

void BitmapFont::purgeUnused() {
    auto& c = cache();
    for (auto it = c.begin(); it != c.end();) {
        // A count of one is the cache's own reference, so nobody else holds the font.
        if (it->second->getReferenceCount() <= 1) {
            it = c.erase(it);
        } else {
            ++it;
        }
    }
    // Their page pictures may now be unused too.
    TextureCache::getInstance().removeUnusedTextures();
}

const BitmapFont::Glyph* BitmapFont::getGlyph(uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::getKerning(uint32_t first, uint32_t second) const {
    auto it = kerning_.find((uint64_t(first) << 32) | second);
    return it == kerning_.end() ? 0 : it->second;
}

Texture* BitmapFont::getPage(size_t index) const {
    return index < pages_.size() ? pages_[index].get() : nullptr;
}

}  // namespace sprout
