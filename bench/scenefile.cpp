// Scene-file loading: a generated layout of 500 nodes with a 200-keyframe timeline and 20
// pictures, loaded by the reader (bytes, JSON, node tree, picture decoding, timeline), against
// reading the same bytes and decoding the same pictures alone. Target: ratio <= 1.2.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/SceneReader.h"
#include "engine/ui/TimelineAction.h"

using namespace sprout;
namespace fs = std::filesystem;

namespace {

// Counts the root too: makeLayout starts its tally at 1 and stops at this number, so the last
// group comes out shorter than the rest.
constexpr int kNodes = 500;
constexpr int kPictures = 20;
// Must stay a multiple of 5, because makeLayout divides it by the 5 keys of a track: 200 gives 40
// tracks.
constexpr int kKeyframes = 200;
constexpr int kPictureSize = 128;
constexpr int kRounds = 25;

// The one place where picture names are formed, so the files written, the names in the layout and
// the baseline's reads agree.
std::string pictureName(int i) {
    return "pic" + std::to_string(i) + ".png";
}

// Pictures with some structure (gradients and stripes), so they compress like artwork does.
void writePictures(const fs::path& dir) {
    for (int p = 0; p < kPictures; ++p) {
        std::vector<uint8_t> rgba(size_t(kPictureSize) * kPictureSize * 4);
        for (int y = 0; y < kPictureSize; ++y) {
            for (int x = 0; x < kPictureSize; ++x) {
                uint8_t* px = &rgba[(size_t(y) * kPictureSize + x) * 4];
                // The cast keeps the low 8 bits, so the gradient wraps: x = 127 in picture 19
                // gives 254 + 209 = 463, stored as 207. The p term makes each picture differ.
                px[0] = uint8_t(x * 2 + p * 11);
                px[1] = uint8_t(y * 2 + p * 7);
                px[2] = uint8_t(((x / 8 + y / 8 + p) % 2) ? 220 : 40);
                // Diagonal stripes, 60 opaque then 4 fully transparent, so the alpha channel
                // carries structure too.
                px[3] = uint8_t((x + y) % 64 < 60 ? 255 : 0);
            }
        }
        Image(kPictureSize, kPictureSize, std::move(rgba))
            .savePNG((dir / pictureName(p)).string(), true);
    }
}

// 500 nodes: 25 groups of (1 node holding 19 children: sprites, loading
// bars and plain nodes); 200 keyframes over 40 tracks of 5 keys.
std::string makeLayout() {
    // The JSON is built by hand from raw strings, so every bracket opened here has to be closed by
    // a later append.
    std::string s = R"({"format": "sprout-scene", "version": 1, "root": {"type": "node",
        "name": "root", "size": [1024, 768], "children": [)";
    int made = 1;
    // Only the children get ids, numbered from 1 across all groups; the timeline's tracks refer to
    // them.
    int id = 0;
    int group = 0;
    while (made < kNodes) {
        if (group) s += ",";
        s += R"({"type": "node", "name": "g)" + std::to_string(group) + R"(", "position": [)" +
             std::to_string(group * 40) + R"(, 300], "children": [)";
        ++made;
        // Both limits matter: 24 full groups bring made to 481, the 25th group node makes it 482,
        // and its children stop at 18 when made reaches 500.
        for (int c = 0; c < 19 && made < kNodes; ++c, ++made) {
            if (c) s += ",";
            // Begins without a comma and ends without a brace, so each branch below can put its
            // own type and fields in front and close the object.
            std::string common = R"("name": "n)" + std::to_string(c) + R"(", "id": )" +
                                 std::to_string(++id) + R"(, "tag": )" + std::to_string(c) +
                                 R"(, "position": [)" + std::to_string(c * 10) + ", " +
                                 std::to_string(c * 5) +
                                 R"(], "scale": [0.8, 0.8], "rotation": 15, "opacity": 200)";
            if (c % 4 == 3) {
                s += R"({"type": "loadingbar", "picture": ")" +
                     pictureName((group + c) % kPictures) + R"(", "percent": 40, )" + common + "}";
            } else if (c % 4 == 2) {
                s += R"({"type": "node", "size": [10, 10], )" + common + "}";
            } else {
                s += R"({"type": "sprite", "picture": ")" +
                     pictureName((group * 3 + c) % kPictures) + R"(", )" + common + "}";
            }
        }
        s += "]}";
        ++group;
    }
    // Closes the root's children and the root itself before the timeline, which is its sibling in
    // the outer object.
    s += R"(]}, "timeline": {"fps": 60, "duration": 240, "tracks": [)";
    const char* properties[] = {"position", "rotation", "opacity", "scale"};
    int tracks = kKeyframes / 5;
    for (int t = 0; t < tracks; ++t) {
        if (t) s += ",";
        const char* prop = properties[t % 4];
        // Ids run 1, 8, 15 up to 274 for the 40 tracks, below the 474 ids given out above, so each
        // track names an existing child.
        s += R"({"id": )" + std::to_string(t * 7 + 1) + R"(, "property": ")" + prop +
             R"(", "keys": [)";
        for (int k = 0; k < 5; ++k) {
            if (k) s += ",";
            // The value's shape follows the property: position and scale take a pair, rotation and
            // opacity a single number. Reordering properties means changing these tests as well.
            std::string value = (t % 4 == 0)   ? "[" + std::to_string(k * 10) + ", 5]"
                                : (t % 4 == 3) ? "[1.1, 0.9]"
                                               : std::to_string(k * 40);
            // Five keys 60 frames apart fall on 0, 60, 120, 180 and 240, so the last one lands on
            // the timeline's duration.
            s += R"({"frame": )" + std::to_string(k * 60) + R"(, "value": )" + value +
                 R"(, "ease": "sineInOut"})";
        }
        s += "]}";
    }
    s += "]}}";
    return s;
}

// Takes a copy, so sorting leaves the caller's samples in order. The vector must not be empty; for
// an even count this gives the upper of the two middle values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double timeMs(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

int main() {
    fs::path dir =
        fs::temp_directory_path() / ("nursery-bench-scene-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writePictures(dir);
    std::string layout = makeLayout();
    FileUtils& fu = FileUtils::getInstance();
    fu.writeStringToFile(layout, (dir / "layout.csb").string());
    // From here the layout and pictures are asked for by bare name, by the reader and the baseline
    // alike.
    fu.setAssetRoot(dir.string());

    int problems = 0;
    size_t nodes = 0, tracks = 0;
    // A lambda cannot call itself by name, so it receives itself as the first argument. The count
    // includes the node passed in.
    auto countNodes = [](auto&& self, Node* n) -> size_t {
        size_t c = 1;
        for (Node* child : n->getChildren())
            c += self(self, child);
        return c;
    };

    std::vector<double> load, base;
    for (int round = 0; round < kRounds + 2; ++round) {
        // Reader: everything a screen pays (pictures decoded afresh: the cache is emptied).
        double l = timeMs([&] {
            auto r = SceneReader::load("layout.csb");
            problems = r.problems;
            nodes = countNodes(countNodes, r.node);
            tracks = r.data->tracks.size();
        });
        // Outside the timed part, and in this order: nodes still held by the pool could keep their
        // textures in use, and the next round would then find them in the cache.
        AutoreleasePool::getInstance().drain();
        TextureCache::getInstance().removeUnusedTextures();

        // Baseline: the file's bytes and its 20 pictures decoded, nothing else.
        double b = timeMs([&] {
            auto bytes = fu.getDataFromFile("layout.csb");
            // The sum gives the baseline a result that is used afterwards, so the reads and
            // decodes are not work without effect.
            size_t sum = bytes ? bytes->size() : 0;
            for (int p = 0; p < kPictures; ++p) {
                auto data = fu.getDataFromFile(pictureName(p));
                Image image;
                if (data && image.initWithBytes(*data, pictureName(p))) sum += image.getDataSize();
            }
            if (sum == 0) std::printf("nothing read\n");
        });
        // Of 27 rounds, 0 and 1 are dropped; the 25 left are an odd number, so the median is a
        // measured sample, the one at index 12.
        if (round >= 2) {  // the first rounds warm the caches of the file system and allocator
            load.push_back(l);
            base.push_back(b);
        }
    }
    // Only after the last round, since both halves of every round read these files again.
    fs::remove_all(dir);

    double loadMs = median(load), baseMs = median(base);
    std::printf("layout_bytes: %zu\n", layout.size());
    std::printf("nodes: %zu\n", nodes);
    std::printf("timeline_tracks: %zu\n", tracks);
    std::printf("problems: %d\n", problems);
    std::printf("scenefile_load_ms: %.3f\n", loadMs);
    std::printf("scenefile_bytes_and_pictures_ms: %.3f\n", baseMs);
    std::printf("scenefile_load_ratio: %.2f\n", loadMs / baseMs);
    return 0;
}
