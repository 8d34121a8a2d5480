// nursery-artgen: builds the game's asset tree from the sources under artwork/.
//
//   nursery-artgen --artwork DIR --out DIR
//       pictures.json, fonts.json, particles.json, sounds.json, scenes/*.json and layouts/
//       -> DIR
//   nursery-artgen --preview --assets DIR [--window WxH] --out FILE.png LAYER...
//       draws layouts (LAYER = file.csb:ALIGN:SCALE[:WxH]) into one picture, for checking art
//   nursery-artgen --previews MANIFEST --assets DIR [--window WxH] --out DIR
//       draws every screen listed under "previews" in the manifest as DIR/<name>.png
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AssetTree.h"
#include "BitmapFont.h"
#include "Json.h"
#include "Particles.h"
#include "Pictures.h"
#include "Preview.h"
#include "Scene.h"
#include "SceneArt.h"
#include "Sound.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Whether the game would find `name` in the produced tree (search paths, then the root).
bool findable(const AssetTree& tree, const std::string& name) {
    // Tries the name behind each prefix in turn: "drop.png" is found if "common/drop.png" was
    // produced. The empty prefix comes last and matches names that already carry their folder.
    for (const char* dir : {"common/", "sound/", "particle/", ""})
        if (tree.produced().count(std::string(dir) + name)) return true;
    return false;
}

// Runs fn over the array stored under key. The array is required here, so a missing key fails the
// run, whereas the scene sources further down may leave their keys out.
bool forEachEntry(const fs::path& file, const char* key,
                  const std::function<bool(const rapidjson::Value&)>& fn) {
    rapidjson::Document doc;
    if (!loadJson(file.string(), doc)) return false;
    auto it = doc.FindMember(key);
    if (it == doc.MemberEnd() || !it->value.IsArray()) {
        std::fprintf(stderr, "artgen: %s has no \"%s\" array\n", file.c_str(), key);
        return false;
    }
    bool ok = true;
    // fn(e) stands to the left of &&, so it still runs after an earlier entry has failed. Swapping
    // the operands would stop at the first bad entry and hide the others from the messages.
    for (const auto& e : it->value.GetArray())
        ok = fn(e) && ok;
    return ok;
}

// Makes the shared entries first, then those of the scene files, then those built in code, then
// the layouts. References are checked only after all of that, because a layout or particle file
// may name something a later step produces. A failure in one step is remembered in ok while the
// remaining steps go on.
bool generate(const fs::path& art, const std::string& out) {
    AssetTree tree(out);
    bool ok = true;
    std::vector<std::pair<std::string, std::string>> textureRefs;  // plist, texture

    auto picture = [&](const rapidjson::Value& e) {
        std::vector<uint8_t> png;
        // The && keeps a picture that failed to render from being written.
        return renderPicture(e, png) &&
               tree.write(getString(e, "file"), png, getString(e, "folder"));
    };
    auto particle = [&](const rapidjson::Value& e) {
        std::string xml;
        if (!writeParticlePlist(e, xml)) return false;
        // Only noted here. The texture may come from a scene source that has not been read yet, so
        // the lookup waits until everything has been produced.
        textureRefs.emplace_back(getString(e, "file"), getString(e, "textureFileName"));
        return tree.write(getString(e, "file"), xml);
    };
    auto sound = [&](const rapidjson::Value& e) {
        std::vector<float> pcm;
        std::vector<uint8_t> mp3;
        const std::string file = getString(e, "file");
        // The || fixes the order: encodeMp3 reads the samples that synthesiseSound has just filled
        // in, and is skipped if that failed. An entry without "kbps" is encoded at 96.
        if (!synthesiseSound(e, pcm) || !encodeMp3(pcm, getInt(e, "kbps", 96), mp3)) {
            std::fprintf(stderr, "artgen: sound %s failed\n", file.c_str());
            return false;
        }
        return tree.write(file, mp3);
    };

    ok = forEachEntry(art / "pictures.json", "pictures", picture) && ok;

    ok = forEachEntry(art / "fonts.json", "fonts",
                      [&](const rapidjson::Value& e) {
                          std::string fnt;
                          std::vector<uint8_t> png;
                          const std::string file = getString(e, "file");
                          // The page sits beside the .fnt, which names it without a folder.
                          const fs::path dir = fs::path(AssetTree::storedPath(file)).parent_path();
                          // If storedPath gives "fonts/big.fnt" and the page is "big.png", the
                          // picture is written as "fonts/big.png". The page is written only after
                          // the .fnt has succeeded.
                          return renderBitmapFont(e, fnt, png) && tree.write(file, fnt) &&
                                 tree.write((dir / getString(e, "page")).generic_string(), png);
                      }) &&
         ok;

    ok = forEachEntry(art / "particles.json", "particles", particle) && ok;
    ok = forEachEntry(art / "sounds.json", "sounds", sound) && ok;

    // A scene's own pictures, particle files and sounds: artwork/scenes/<scene>.json, each with
    // any of the arrays "pictures", "particles" and "sounds".
    std::vector<fs::path> sceneSources;
    // With an error code the iterator does not throw when the folder is absent; it equals the end
    // iterator, so a source tree without scenes/ simply adds nothing.
    std::error_code sceneEc;
    for (const auto& entry : fs::directory_iterator(art / "scenes", sceneEc))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            sceneSources.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the processing order and the messages the
    // same from run to run.
    std::sort(sceneSources.begin(), sceneSources.end());
    for (const auto& source : sceneSources) {
        rapidjson::Document doc;
        if (!loadJson(source.string(), doc) || !doc.IsObject()) {
            std::fprintf(stderr, "artgen: %s is not a JSON object\n", source.c_str());
            ok = false;
            continue;
        }
        // The order of this array decides the order of work, whatever order the keys have in the
        // file.
        const std::pair<const char*, std::function<bool(const rapidjson::Value&)>> kinds[] = {
            {"pictures", picture}, {"particles", particle}, {"sounds", sound}};
        for (const auto& [key, make] : kinds) {
            auto it = doc.FindMember(key);
            // A missing key is fine, but a key that is present with something other than an array
            // counts as an error below.
            if (it == doc.MemberEnd()) continue;
            if (!it->value.IsArray()) {
                std::fprintf(stderr, "artgen: %s: \"%s\" is not an array\n", source.c_str(), key);
                ok = false;
                continue;
            }
            for (const auto& e : it->value.GetArray())
                ok = make(e) && ok;
        }
    }

    // Scenes whose sources are made in code (tools/artgen/scenes/<scene>/, SceneArt.h): the same
    // entries, and layouts as scene documents.
    std::vector<std::pair<std::string, std::string>> madeLayouts;  // name, text
    // The builders run here, not at registration, and arrive sorted by scene name.
    for (const auto& [screen, build] : sceneArts()) {
        const std::string text = build();
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        if (doc.HasParseError() || !doc.IsObject()) {
            std::fprintf(stderr, "artgen: the sources of scene %s do not parse\n", screen.c_str());
            ok = false;
            continue;
        }
        const std::pair<const char*, std::function<bool(const rapidjson::Value&)>> kinds[] = {
            {"pictures", picture}, {"particles", particle}, {"sounds", sound}};
        for (const auto& [key, make] : kinds) {
            auto it = doc.FindMember(key);
            if (it == doc.MemberEnd() || !it->value.IsArray()) continue;
            for (const auto& e : it->value.GetArray())
                ok = make(e) && ok;
        }
        auto it = doc.FindMember("layouts");
        if (it == doc.MemberEnd() || !it->value.IsObject()) continue;
        for (const auto& m : it->value.GetObject()) {
            rapidjson::StringBuffer buffer;
            rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
            // The layout is turned back into text, indented by one space per level, and that text
            // is both parsed again and written to the tree below.
            writer.SetIndent(' ', 1);
            m.value.Accept(writer);
            // Name and text are copied into strings because doc and buffer are destroyed before
            // the layouts are handled.
            madeLayouts.emplace_back(m.name.GetString(), buffer.GetString());
        }
    }

    // Layouts: every file under layouts/ is a scene file stored under its relative name.
    std::vector<fs::path> layouts;
    std::error_code ec;
    // Both the constructor and increment() take the error code, so a missing folder or a failed
    // step ends the walk instead of throwing.
    for (auto it = fs::recursive_directory_iterator(art / "layouts", ec);
         it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) layouts.push_back(it->path());
    std::sort(layouts.begin(), layouts.end());
    std::vector<std::pair<std::string, Scene>> scenes;
    for (const auto& path : layouts) {
        // The path below layouts/ becomes the stored name, with forward slashes on every platform:
        // layouts/bath/tub.csb gives "bath/tub.csb".
        const std::string name = fs::relative(path, art / "layouts").generic_string();
        rapidjson::Document doc;
        Scene scene;
        std::vector<std::string> errors;
        if (!loadJson(path.string(), doc) || !parseScene(doc, scene, errors)) {
            for (const auto& e : errors)
                std::fprintf(stderr, "artgen: %s: %s\n", name.c_str(), e.c_str());
            ok = false;
            continue;
        }
        // Parsing above only validates. The file's own bytes are what gets stored, read in binary
        // mode so that line endings stay as they are.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        ok = tree.write(name, ss.str()) && ok;
        // Scene owns its nodes through unique_ptr and cannot be copied, so it is moved into the
        // list that the reference check walks later.
        scenes.emplace_back(name, std::move(scene));
    }
    for (const auto& [name, text] : madeLayouts) {
        rapidjson::Document doc;
        Scene scene;
        std::vector<std::string> errors;
        doc.Parse(text.c_str(), text.size());
        if (doc.HasParseError()) errors.push_back("not valid JSON");
        // A parse error puts a message in errors first, which keeps parseScene from being called
        // on a broken document.
        if (!errors.empty() || !parseScene(doc, scene, errors)) {
            for (const auto& e : errors)
                std::fprintf(stderr, "artgen: %s: %s\n", name.c_str(), e.c_str());
            ok = false;
            continue;
        }
        ok = tree.write(name, text) && ok;
        scenes.emplace_back(name, std::move(scene));
    }

    // Every file a layout, a particle file or a font names must be in the tree.
    std::function<void(const std::string&, const SceneNode&)> check = [&](const std::string& layout,
                                                                          const SceneNode& n) {
        // An empty field means the node names no such file, so it is skipped. Each missing file
        // gets its own message, and the walk continues to the children either way.
        for (const std::string* ref : {&n.picture, &n.plist, &n.fnt})
            if (!ref->empty() && !findable(tree, *ref)) {
                std::fprintf(stderr, "artgen: %s: node \"%s\" names missing %s\n", layout.c_str(),
                             n.name.c_str(), ref->c_str());
                ok = false;
            }
        for (const auto& c : n.children)
            check(layout, *c);
    };
    // The root is dereferenced without a test, which relies on scenes holding only documents that
    // parseScene accepted.
    for (const auto& [name, scene] : scenes)
        check(name, *scene.root);
    for (const auto& [plist, texture] : textureRefs)
        if (!findable(tree, texture)) {
            std::fprintf(stderr, "artgen: %s names missing texture %s\n", plist.c_str(),
                         texture.c_str());
            ok = false;
        }

    // finish() must not be reached after any error, since the set of produced files would then be
    // incomplete.
    if (!ok) {
        std::fprintf(stderr, "artgen: errors above; the asset tree is incomplete\n");
        return false;
    }
    if (!tree.finish()) return false;
    std::printf("artgen: %zu files in %s (%d written, %d unchanged)\n", tree.produced().size(),
                out.c_str(), tree.written(), tree.unchanged());
    return true;
}

// Renders every entry of the manifest's "previews" object.
bool renderPreviews(const std::string& manifest, const std::string& assets, int windowW,
                    int windowH, const std::string& outDir) {
    rapidjson::Document doc;
    if (!loadJson(manifest, doc)) return false;
    auto it = doc.FindMember("previews");
    if (it == doc.MemberEnd() || !it->value.IsObject()) {
        std::fprintf(stderr, "artgen: %s has no previews\n", manifest.c_str());
        return false;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    bool ok = true;
    for (const auto& m : it->value.GetObject()) {
        std::vector<PreviewLayer> layers;
        // The member name serves twice, as the key of the layer list and as the file name: "bath":
        // ["room.csb:2:3"] is drawn into bath.png.
        for (const auto& layerText : getStrings(it->value, m.name.GetString())) {
            PreviewLayer layer;
            if (!parsePreviewLayer(layerText, layer)) {
                std::fprintf(stderr, "artgen: bad preview layer %s\n", layerText.c_str());
                // A bad layer is left out and the screen is still drawn from the others, but the
                // run as a whole returns false.
                ok = false;
                continue;
            }
            layers.push_back(layer);
        }
        const std::string out =
            (fs::path(outDir) / (std::string(m.name.GetString()) + ".png")).string();
        if (renderPreview(assets, layers, windowW, windowH, out))
            std::printf("artgen: wrote %s\n", out.c_str());
        else
            ok = false;
    }
    return ok;
}

int usage() {
    std::fprintf(stderr,
                 "usage: nursery-artgen --artwork DIR --out DIR\n"
                 "       nursery-artgen --preview --assets DIR [--window WxH] --out FILE.png "
                 "LAYOUT.csb:ALIGN:SCALE[:WxH]...\n"
                 "       nursery-artgen --previews MANIFEST --assets DIR [--window WxH] --out "
                 "DIR\n");
    // Exit status 2 marks a wrong command line; main uses 1 for a run that failed and 0 for
    // success.
    return 2;
}

}  // namespace

// Reads all the options first and then picks one mode: a manifest takes precedence over --preview,
// and without either the asset tree is built.
int main(int argc, char** argv) {
    std::string artwork, out, assets, manifest;
    bool preview = false;
    int windowW = 2340, windowH = 1080;
    std::vector<PreviewLayer> layers;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument and advances i past it, so the loop does not see it again.
        // At the end of the line it gives an empty string, which the checks after the loop treat
        // like an option that was never given.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--artwork") {
            artwork = next();
        } else if (a == "--out") {
            out = next();
        } else if (a == "--assets") {
            assets = next();
        } else if (a == "--previews") {
            manifest = next();
        } else if (a == "--preview") {
            preview = true;
        } else if (a == "--window") {
            // Both numbers must be read: "1280x720" gives 2 and passes, while "1280" gives 1 and a
            // missing value gives EOF, and both end in the usage text.
            if (std::sscanf(next().c_str(), "%dx%d", &windowW, &windowH) != 2) return usage();
        } else if (preview && a.rfind("--", 0) != 0) {
            // Plain arguments count as layers only once --preview has been seen, so that option
            // has to come before them. Their order is kept, with the first one at the bottom.
            PreviewLayer layer;
            if (!parsePreviewLayer(a, layer)) return usage();
            layers.push_back(layer);
        } else {
            return usage();
        }
    }
    // The modes store their result instead of returning it, so that the cleanup at the end runs
    // for failed runs too.
    int rc;
    if (!manifest.empty()) {
        if (assets.empty() || out.empty()) return usage();
        rc = renderPreviews(manifest, assets, windowW, windowH, out) ? 0 : 1;
    } else if (preview) {
        if (assets.empty() || out.empty() || layers.empty() || windowW < 1 || windowH < 1)
            return usage();
        rc = renderPreview(assets, layers, windowW, windowH, out) ? 0 : 1;
    } else {
        if (artwork.empty() || out.empty()) return usage();
        rc = generate(artwork, out) ? 0 : 1;
    }
    // Release the font caches so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    // Comes after the cairo reset because cairo's font caches can still hold fontconfig objects,
    // which have to be released before fontconfig shuts down.
    FcFini();
    return rc;
}
