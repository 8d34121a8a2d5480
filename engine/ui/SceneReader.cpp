/*
 * Builds a node tree and a timeline from a JSON scene file. A Reading parses the text and checks
 * the format and version, then build() makes nodes through the factories registered for their
 * types and applies the shared keys. The timeline is read second: collectIds() walks the JSON tree
 * and records where ids end up, and readTrack() uses that to turn an id into a node path. A bad
 * node, track or key is logged, counted and left out while the rest is still read. An unusable
 * file gives an empty node. The type registry is shared by all readings.
 */
#include "engine/ui/SceneReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/TimelineAction.h"
#include "rapidjson/document.h"
#include "rapidjson/error/en.h"

namespace sprout {

namespace {

using Value = rapidjson::Value;
using Registry = std::unordered_map<std::string, SceneReader::NodeFactory>;

// The node is returned even when the picture fails to load, so its place in the tree and its
// children are kept. A missing or empty "picture" is not reported.
Node* makeSprite(const SceneObject& o) {
    std::string picture = o.getString("picture");
    Sprite* s = Sprite::create(picture);
    if (!picture.empty() && (!s->getTexture() || s->getTexture()->isEmpty()))
        o.warn("picture \"%s\" cannot be loaded; shown without it", picture.c_str());
    return s;
}

Node* makeParticle(const SceneObject& o) {
    std::string plist = o.getString("plist");
    if (plist.empty()) o.warn("no \"plist\"; the particle system emits nothing");
    return ParticleSystem::create(plist);
}

Node* makeLoadingBar(const SceneObject& o) {
    std::string picture = o.getString("picture");
    LoadingBar* bar = LoadingBar::create(picture, o.getFloat("percent", 100.f, 0.f, 100.f));
    if (!picture.empty() && (!bar->getTexture() || bar->getTexture()->isEmpty()))
        o.warn("picture \"%s\" cannot be loaded; shown without it", picture.c_str());
    return bar;
}

Node* makeText(const SceneObject& o) {
    Text* t = Text::create();
    // The string comes last: each setting lays the text out again.
    t->ignoreContentAdaptWithSize(o.getBool("ignoreSize", true));
    // A value that is not a string is logged by getString() and becomes "left", so it does not
    // reach the last branch. An unknown word does, and leaves the alignment as Text::create() made
    // it.
    if (o.has("hAlign")) {
        std::string align = o.getString("hAlign", "left");
        if (align == "left") {
            t->setTextHorizontalAlignment(TextHAlignment::Left);
        } else if (align == "center") {
            t->setTextHorizontalAlignment(TextHAlignment::Center);
        } else if (align == "right") {
            t->setTextHorizontalAlignment(TextHAlignment::Right);
        } else {
            o.warn("bad value for \"hAlign\" (\"%s\"; left, center or right expected)",
                   align.c_str());
        }
    }
    std::string font = o.getString("fontFile");
    if (!font.empty()) t->setFontName(font);
    t->setFontSize(o.getFloat("fontSize", Text::kDefaultFontSize, 1.f, 1000.f));
    if (o.has("textArea")) t->setTextAreaSize(o.getSize("textArea", Size()));
    t->setString(o.getString("text"));
    return t;
}

Node* makeBitmapText(const SceneObject& o) {
    std::string fnt = o.getString("fnt");
    if (fnt.empty()) o.warn("no \"fnt\"; the text shows nothing");
    BitmapText* t = BitmapText::create();
    if (!fnt.empty()) t->setFntFile(fnt);
    t->setString(o.getString("text"));
    return t;
}

// The map is made on the first call, so a type can be registered from another file's static
// initialiser whatever the order of initialisation. It is returned by reference:
// registerNodeType() changes the same map that build() and collectIds() search.
Registry& registry() {
    static Registry types = [] {
        Registry r;
        r["node"] = [](const SceneObject&) { return Node::create(); };
        r["sprite"] = makeSprite;
        r["particle"] = makeParticle;
        r["loadingbar"] = makeLoadingBar;
        r["text"] = makeText;
        r["bmtext"] = makeBitmapText;
        return r;
    }();
    return types;
}

// Makes the path shown in log lines, where an unnamed node appears by its index. Under "ren", a
// child named "yan" gives "ren/yan" and an unnamed child at index 2 gives "ren/#2".
std::string childPath(const std::string& parent, const std::string& name, size_t index) {
    std::string step = name.empty() ? "#" + std::to_string(index) : name;
    return parent.empty() ? step : parent + "/" + step;
}

// True when no byte is above 0x7f: such text is valid UTF-8 as it stands.
bool isAscii(const char* data, size_t size) {
    // The bytes are ORed together and tested once at the end, so there is no branch per byte. For
    // 11 bytes the first loop takes 8 as one word and the second takes the other 3, whose top bits
    // fall in the mask's lowest byte.
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        high |= word;
    }
    for (; i < size; ++i)
        high |= static_cast<unsigned char>(data[i]);
    return (high & 0x8080808080808080ull) == 0;
}

std::string where(const std::string& path) {
    return path.empty() ? std::string("root node") : "node \"" + path + "\"";
}

// One reading of one file.
class Reading {
  public:
    Reading(std::string file, bool buildNodes) : file_(std::move(file)), buildNodes_(buildNodes) {}

    // `text` is parsed in place when it is ASCII (its bytes are then changed).
    SceneReader::Result run(std::string& text) {
        SceneReader::Result result;
        // `data` and the action share this Timeline. read() fills it before the action is created
        // from it, and the problem count is copied last, when reading has finished.
        auto timeline = std::make_shared<Timeline>();
        result.node = read(text, *timeline, &result.ok);
        result.data = timeline;
        result.timeline = TimelineAction::create(timeline);
        result.problems = problems_;
        return result;
    }

  private:
    // Counts problems: every log line of this reading goes through here or a SceneObject.
    void fail(const char* what) {
        ++problems_;
        log("scene file \"%s\": %s", file_.c_str(), what);
    }

    // The SceneObject keeps a pointer to `problems_`, so it must not outlive this Reading; its log
    // lines are counted there.
    SceneObject object(const Value& v, std::string whereText, bool quiet = false) {
        return SceneObject(JsonValue::fromRaw(&v), file_, std::move(whereText), quiet, &problems_);
    }

    // A member of the object (null when it has none), through the object's key index.
    static const Value* member(const SceneObject& o, SceneKey key) {
        return static_cast<const Value*>(o.value(key).raw());
    }

    Node* read(std::string& text, Timeline& timeline, bool* ok) {
        rapidjson::Document doc;
        // Strings are checked to be UTF-8 unless the whole text is ASCII (the usual case: the
        // check per character was a third of the parse); ASCII text is parsed in place, its
        // strings not copied.
        if (isAscii(text.data(), text.size())) {
            // In-place parsing writes into `text` and leaves the document's strings pointing into
            // it, so the buffer has to stay alive and unmoved while `doc` is in use. It also needs
            // the terminating NUL that std::string::data() gives. The iterative flag keeps deep
            // nesting from using up the call stack.
            doc.ParseInsitu<rapidjson::kParseIterativeFlag>(text.data());
        } else {
            doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
                text.data(), text.size());
        }
        if (doc.HasParseError()) {
            fail(stringFormat("not valid JSON (%s at byte %zu); empty node",
                              rapidjson::GetParseError_En(doc.GetParseError()),
                              doc.GetErrorOffset())
                     .c_str());
            return Node::create();
        }
        if (!doc.IsObject()) {
            fail("not a JSON object; empty node");
            return Node::create();
        }
        // From here down to the root, a failed check returns an empty node with `ok` left as it
        // was, before any node of the file is built.
        auto format = doc.FindMember("format");
        if (format == doc.MemberEnd() || !format->value.IsString() ||
            std::string(format->value.GetString()) != SceneReader::kFormatName) {
            fail("\"format\" is not \"sprout-scene\"; empty node");
            return Node::create();
        }
        auto version = doc.FindMember("version");
        if (version == doc.MemberEnd() || !version->value.IsInt() || version->value.GetInt() < 1) {
            fail("no valid \"version\"; empty node");
            return Node::create();
        }
        if (version->value.GetInt() > SceneReader::kFormatVersion) {
            fail(stringFormat("version %d is newer than this reader's (%d); empty node",
                              version->value.GetInt(), SceneReader::kFormatVersion)
                     .c_str());
            return Node::create();
        }
        auto root = doc.FindMember("root");
        if (root == doc.MemberEnd() || !root->value.IsObject()) {
            fail("no \"root\" node object; empty node");
            return Node::create();
        }
        // Used by createTimeline(): no factory is called, and the track paths come from the JSON
        // tree alone. The empty node only fills the result.
        if (!buildNodes_) {
            *ok = true;
            readTimelineOf(doc, root->value, timeline);
            return Node::create();
        }
        Node* node = build(root->value, "", 0);
        if (!node) {
            fail("the root node cannot be made; empty node");
            node = Node::create();
        } else {
            *ok = true;
        }
        if (*ok) readTimelineOf(doc, root->value, timeline);
        return node;
    }

    void readTimelineOf(const rapidjson::Document& doc, const Value& root, Timeline& timeline) {
        auto tl = doc.FindMember("timeline");
        if (tl != doc.MemberEnd()) readTimeline(tl->value, root, timeline);
    }

    // ---- nodes ----

    Node* build(const Value& v, const std::string& path, int depth) {
        SceneObject o = object(v, where(path));
        if (!v.IsObject()) {
            warn(o, "not an object; left out");
            return nullptr;
        }
        const Value* typeValue = member(o, "type");
        if (!typeValue || !typeValue->IsString()) {
            warn(o, "no \"type\"; left out");
            return nullptr;
        }
        std::string type(typeValue->GetString(), typeValue->GetStringLength());
        auto& types = registry();
        auto factory = types.find(type);
        if (factory == types.end()) {
            warn(o, stringFormat("unknown node type \"%s\"; left out", type.c_str()));
            return nullptr;
        }
        Node* node = factory->second(o);
        if (!node) {
            warn(o, stringFormat("a \"%s\" node cannot be made; left out", type.c_str()));
            return nullptr;
        }
        // This has to follow the factory call, because the fallbacks passed there are largely the
        // values the new node already holds.
        applyCommon(o, node);

        const Value* children = member(o, "children");
        if (!children) return node;
        if (!children->IsArray()) {
            warn(o, "\"children\" is not a list; no children");
            return node;
        }
        // The root is at depth 0, so nodes down to depth kMaxDepth are made and their children are
        // not. collectIds() uses the same test, which keeps its walk from recording nodes left out
        // here.
        if (depth + 1 > SceneReader::kMaxDepth) {
            warn(o, "nested too deeply; children left out");
            return node;
        }
        // Counts left-out entries too, so "#2" in a log line is the third entry of the list in the
        // file.
        size_t i = 0;
        for (const Value& c : children->GetArray()) {
            std::string name;
            if (c.IsObject()) {
                auto n = c.FindMember("name");
                if (n != c.MemberEnd() && n->value.IsString()) name = n->value.GetString();
            }
            if (Node* child = build(c, childPath(path, name, i), depth + 1)) node->addChild(child);
            ++i;
        }
        return node;
    }

    // Keys that are present override what the factory made; cascading opacity is on unless
    // the file says otherwise.
    void applyCommon(const SceneObject& o, Node* n) {
        if (o.has("name")) n->setName(o.getString("name"));
        // has() comes first so that an absent key calls no setter. The current tag is the
        // fallback, so a value of the wrong type is logged and changes nothing. Anchor, size and
        // position work the same way.
        if (o.has("tag")) n->setTag(o.getInt("tag", n->getTag()));
        if (o.has("anchor")) n->setAnchorPoint(o.getVec2("anchor", n->getAnchorPoint()));
        if (o.has("size")) n->setContentSize(o.getSize("size", n->getContentSize()));
        if (o.has("position")) n->setPosition(o.getVec2("position", n->getPosition()));
        if (o.has("scale")) {
            // A single number scales both axes: 2 gives (2, 2), while [2, 1] stretches only x. A
            // number too large to accept gives 1; a bad pair keeps the current scale.
            if (o.value("scale").isNumber()) {
                n->setScale(o.getFloat("scale", 1.f));
            } else {
                Vec2 sc = o.getVec2("scale", Vec2(n->getScaleX(), n->getScaleY()));
                n->setScale(sc.x, sc.y);
            }
        }
        if (o.has("rotation")) n->setRotation(o.getFloat("rotation", n->getRotation()));
        if (o.has("visible")) n->setVisible(o.getBool("visible", n->isVisible()));
        if (o.has("opacity"))
            n->setOpacity(static_cast<uint8_t>(
                std::lround(o.getFloat("opacity", n->getOpacity(), 0.f, 255.f))));
        if (o.has("color")) n->setColor(o.getColor("color", n->getColor()));
        if (o.has("z")) n->setLocalZOrder(o.getInt("z", n->getLocalZOrder()));
        n->setCascadeOpacityEnabled(o.getBool("cascadeOpacity", true));
        if (o.has("cascadeColor"))
            n->setCascadeColorEnabled(o.getBool("cascadeColor", n->isCascadeColorEnabled()));
        // The id is only checked here, not stored on the node; collectIds() reads it from the JSON
        // when a timeline has tracks.
        if (o.has("id") && !o.value("id").isInt())
            o.warn("bad value for \"id\" (an integer expected)");
    }

    // The message can hold text from the file, so it is passed as an argument: a percent sign in
    // it is printed, not taken as a format.
    void warn(const SceneObject& o, const std::string& message) { o.warn("%s", message.c_str()); }

    // ---- ids: where each node with an "id" ends up in the built tree ----

    // Walks the file's tree as build() does (same children, same order: by z, then file order)
    // and records the path to every node with an id.
    // The members of a node object this walk reads, found in one pass over its members (the
    // first of duplicates, as a lookup by name finds). It runs on every node of a file with a
    // timeline, so it stays lighter than a SceneObject.
    struct IdKeys {
        const Value* type = nullptr;
        const Value* name = nullptr;
        const Value* z = nullptr;
        const Value* id = nullptr;
        const Value* children = nullptr;
    };

    static IdKeys idKeys(const Value& v) {
        IdKeys k;
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            const char* n = m->name.GetString();
            const Value** slot = nullptr;
            switch (m->name.GetStringLength()) {
                case 1:
                    if (n[0] == 'z') slot = &k.z;
                    break;
                case 2:
                    if (n[0] == 'i' && n[1] == 'd') slot = &k.id;
                    break;
                case 4:
                    if (std::memcmp(n, "type", 4) == 0)
                        slot = &k.type;
                    else if (std::memcmp(n, "name", 4) == 0)
                        slot = &k.name;
                    break;
                case 8:
                    if (std::memcmp(n, "children", 8) == 0) slot = &k.children;
                    break;
                default:
                    break;
            }
            if (slot && !*slot) *slot = &m->value;
        }
        return k;
    }

    // `path` holds the steps from the root to this node and is empty for the root itself.
    // emplace() keeps an existing entry, so when two nodes share an id, the one met first in the
    // walk is used.
    void collectIds(const IdKeys& keys, std::vector<Timeline::PathStep>& path, int depth) {
        if (keys.id && keys.id->IsInt()) ids_.emplace(keys.id->GetInt(), path);
        const Value* children = keys.children;
        if (!children || !children->IsArray() || depth + 1 > SceneReader::kMaxDepth) return;
        struct Child {
            IdKeys keys;
            std::string_view name;
            int z;
        };
        std::vector<Child> kept;
        kept.reserve(children->Size());
        auto& types = registry();
        bool sorted = true;
        for (const Value& c : children->GetArray()) {
            if (!c.IsObject()) continue;
            IdKeys k = idKeys(c);
            // build() leaves out a child without a registered type too. Keeping it here would
            // shift the ordinals of later siblings with the same name.
            if (!k.type || !k.type->IsString() || types.find(k.type->GetString()) == types.end())
                continue;
            std::string_view name;
            if (k.name && k.name->IsString())
                name = std::string_view(k.name->GetString(), k.name->GetStringLength());
            int z = k.z && k.z->IsInt() ? k.z->GetInt() : 0;
            // Notes whether the children are already in z order, which spares the sort: 0, 0, 1 is
            // in order, while 0, 2, 1 is not. An absent or non-integer "z" counts as 0.
            if (!kept.empty() && z < kept.back().z) sorted = false;
            kept.push_back({k, name, z});
        }
        if (!sorted) {
            // The sort must be stable: children of equal z stay in file order, and the ordinals
            // below depend on it.
            std::stable_sort(kept.begin(), kept.end(),
                             [](const Child& a, const Child& b) { return a.z < b.z; });
        }
        for (size_t i = 0; i < kept.size(); ++i) {
            // Counts the siblings of the same name placed earlier, so that a step names one child.
            // Sorted names "a", "b", "a" give ("a", 0), ("b", 0), ("a", 1). Unnamed children share
            // the empty name and are numbered among themselves.
            int ordinal = 0;
            for (size_t j = 0; j < i; ++j)
                if (kept[j].name == kept[i].name) ++ordinal;
            path.push_back({std::string(kept[i].name), ordinal});
            collectIds(kept[i].keys, path, depth + 1);
            path.pop_back();
        }
    }

    // ---- timeline ----

    void readTimeline(const Value& v, const Value& root, Timeline& timeline) {
        SceneObject o = object(v, "timeline");
        if (!v.IsObject()) {
            warn(o, "not an object; no animation");
            return;
        }
        timeline.fps = o.getFloat("fps", 60.f, 1.f, 1000.f);
        const Value* tracks = member(o, "tracks");
        if (tracks && !tracks->IsArray()) {
            warn(o, "\"tracks\" is not a list; no animation");
        } else if (tracks) {
            std::vector<Timeline::PathStep> path;
            // The ids have to be recorded before the first track is read, as readTrack() looks
            // them up. A timeline without a track list skips the walk.
            collectIds(idKeys(root), path, 0);
            size_t i = 0;
            for (const Value& t : tracks->GetArray())
                readTrack(t, i++, timeline);
        }
        // The default duration is the latest key of the tracks. back() needs no check, because
        // readTrack() stores a track only when it has keys, sorted by frame. Tracks ending at
        // frames 30 and 45 give 45; a valid "duration" in the file takes its place, even a shorter
        // one. Without tracks the default is 0.
        float lastKey = 0.f;
        for (const auto& t : timeline.tracks)
            lastKey = std::max(lastKey, t.keys.back().frame);
        timeline.duration = o.getFloat("duration", lastKey, 0.f, 1e6f);
    }

    void readTrack(const Value& v, size_t index, Timeline& timeline) {
        std::string trackWhere = "timeline track " + std::to_string(index);
        SceneObject o = object(v, trackWhere);
        if (!v.IsObject()) {
            warn(o, "not an object; left out");
            return;
        }
        Timeline::Track track;
        auto property = Timeline::propertyFromName(o.getString("property"));
        if (!property) {
            warn(o, stringFormat("unknown property \"%s\"; left out",
                                 o.getString("property").c_str()));
            return;
        }
        track.property = *property;
        // A "node" string wins when both are given; "id" is used only if "node" is absent or not a
        // string.
        const Value* node = member(o, "node");
        const Value* id = member(o, "id");
        if (node && node->IsString()) {
            std::string p = o.getString("node");
            track.label = "\"" + p + "\"";
            size_t start = 0;
            // Splits the path at slashes and skips empty steps: "a//b/" gives a and b. Each step
            // gets ordinal 0, while a path found by id carries the ordinals that tell children of
            // the same name apart. An empty string gives an empty path, the same as collectIds()
            // records for the root.
            while (start <= p.size()) {
                size_t slash = p.find('/', start);
                if (slash == std::string::npos) slash = p.size();
                if (slash > start) track.path.push_back({p.substr(start, slash - start), 0});
                start = slash + 1;
            }
        } else if (id && id->IsInt()) {
            auto it = ids_.find(id->GetInt());
            if (it == ids_.end()) {
                warn(o, stringFormat("no node with id %d; left out", id->GetInt()));
                return;
            }
            track.label = stringFormat("with id %d", id->GetInt());
            track.path = it->second;
        } else {
            warn(o, "names no node (\"node\" path or \"id\"); left out");
            return;
        }
        const Value* keys = member(o, "keys");
        if (!keys || !keys->IsArray()) {
            warn(o, "no \"keys\" list; left out");
            return;
        }
        // `k` counts rejected keys as well, so the number in a log line is the key's place in the
        // file, not in the sorted track.
        size_t k = 0;
        for (const Value& kv : keys->GetArray()) {
            Timeline::Key key;
            if (readKey(kv, trackWhere + " key " + std::to_string(k++), track.property, &key))
                track.keys.push_back(std::move(key));
        }
        if (track.keys.empty()) {
            warn(o, "no usable keys; left out");
            return;
        }
        // The file may list keys in any order. Those on the same frame keep their file order.
        std::stable_sort(
            track.keys.begin(), track.keys.end(),
            [](const Timeline::Key& a, const Timeline::Key& b) { return a.frame < b.frame; });
        timeline.tracks.push_back(std::move(track));
    }

    bool readKey(const Value& v, std::string whereText, Timeline::Property property,
                 Timeline::Key* key) {
        SceneObject o = object(v, std::move(whereText));
        if (!v.IsObject()) {
            warn(o, "not an object; left out");
            return false;
        }
        const Value* frame = member(o, "frame");
        // A frame of the wrong type gives two log lines: readFloat() says what is wrong and this
        // one that the key is dropped. A frame of -5 is clamped to 0 and the key is kept.
        if (!frame || !o.readFloat(JsonValue::fromRaw(frame), "frame", 0.f, 1e6f, &key->frame)) {
            warn(o, "no valid \"frame\"; left out");
            return false;
        }
        const Value* value = member(o, "value");
        if (!value) {
            warn(o, "no \"value\"; left out");
            return false;
        }
        const Value& val = *value;
        bool good = false;
        using P = Timeline::Property;
        // The property decides which field of the key is filled: `vec`, `number`, `flag`, `text`
        // or `color`. Code that uses the key has to go by the track's property to know which one
        // counts.
        switch (property) {
            case P::Position:
                good = o.readVec2(JsonValue::fromRaw(&val), "value", &key->vec);
                break;
            case P::Scale:
                if (val.IsNumber()) {
                    good =
                        o.readFloat(JsonValue::fromRaw(&val), "value", -SceneObject::kMaxMagnitude,
                                    SceneObject::kMaxMagnitude, &key->vec.x);
                    key->vec.y = key->vec.x;
                } else {
                    good = o.readVec2(JsonValue::fromRaw(&val), "value", &key->vec);
                }
                break;
            case P::Rotation:
                good = o.readFloat(JsonValue::fromRaw(&val), "value", -SceneObject::kMaxMagnitude,
                                   SceneObject::kMaxMagnitude, &key->number);
                break;
            case P::Opacity:
                good = o.readFloat(JsonValue::fromRaw(&val), "value", 0.f, 255.f, &key->number);
                break;
            case P::Visible:
                good = val.IsBool();
                if (good) key->flag = val.GetBool();
                break;
            case P::Picture:
                good = val.IsString();
                if (good) key->text.assign(val.GetString(), val.GetStringLength());
                break;
            case P::Color:
                good = o.readColor(JsonValue::fromRaw(&val), "value", &key->color);
                break;
        }
        if (!good) {
            warn(o, stringFormat("bad \"value\" for a %s key; left out",
                                 Timeline::propertyName(property)));
            return false;
        }
        // A missing "ease" leaves the key's default easing. An unknown name is logged but the key
        // is kept, since its frame and value are usable.
        if (o.has("ease")) {
            std::string name = o.getString("ease", "linear");
            auto easing = easingFromName(name);
            if (!easing) {
                warn(o, stringFormat("unknown ease \"%s\"; linear used", name.c_str()));
            } else {
                key->easing = *easing;
            }
        }
        return true;
    }

    std::string file_;
    bool buildNodes_;
    // Paths from the root by node id, filled by collectIds() and then looked up by readTrack().
    // Several tracks can use one entry, as each copies the path.
    std::unordered_map<int, std::vector<Timeline::PathStep>> ids_;
    int problems_ = 0;
};

}  // namespace

// The bytes are copied because ASCII text is changed while it is parsed, and the copy ends in the
// NUL that in-place parsing needs. Null data becomes an empty text, which fails as invalid JSON
// and gives an empty node.
SceneReader::Result SceneReader::loadFromData(const char* data, size_t size,
                                              const std::string& fileName) {
    std::string text = data ? std::string(data, size) : std::string();
    return Reading(fileName, true).run(text);
}

namespace {

// A file that cannot be read still gives a result with its parts filled in: an empty node, a
// Timeline without tracks, an action made from it and one problem.
SceneReader::Result loadFile(const std::string& file, bool buildNodes) {
    auto bytes = FileUtils::getInstance().getStringFromFile(file);
    if (!bytes) {
        log("scene file \"%s\": not found; empty node", file.c_str());
        SceneReader::Result r;
        auto timeline = std::make_shared<Timeline>();
        r.node = Node::create();
        r.data = timeline;
        r.timeline = TimelineAction::create(timeline);
        r.problems = 1;
        return r;
    }
    return Reading(file, buildNodes).run(*bytes);
}

}  // namespace

SceneReader::Result SceneReader::load(const std::string& file) {
    return loadFile(file, true);
}

// Lists the distinct pictures named in the node tree, in file order, without making nodes. An
// unreadable file or bad JSON gives an empty list and no log line from here. Node types are not
// looked at, so a "picture" under an unregistered type is listed too; pictures in timeline keys
// are not.
std::vector<std::string> SceneReader::listPictures(const std::string& file) {
    std::vector<std::string> pictures;
    auto bytes = FileUtils::getInstance().getStringFromFile(file);
    if (!bytes) return pictures;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(bytes->data(), bytes->size());
    if (doc.HasParseError() || !doc.IsObject()) return pictures;
    auto root = doc.FindMember("root");
    if (root == doc.MemberEnd()) return pictures;
    // Depth first with an explicit stack (children pushed in reverse), so the order is the
    // file's and deep nesting needs no recursion.
    std::vector<const Value*> stack{&root->value};
    // For a root with children A and B, B is pushed first and A popped first, so A and everything
    // below it come before B.
    while (!stack.empty()) {
        const Value* v = stack.back();
        stack.pop_back();
        if (!v->IsObject()) continue;
        auto picture = v->FindMember("picture");
        if (picture != v->MemberEnd() && picture->value.IsString() &&
            picture->value.GetStringLength() > 0) {
            std::string name(picture->value.GetString(), picture->value.GetStringLength());
            if (std::find(pictures.begin(), pictures.end(), name) == pictures.end())
                pictures.push_back(std::move(name));
        }
        auto children = v->FindMember("children");
        if (children == v->MemberEnd() || !children->value.IsArray()) continue;
        for (auto c = children->value.End(); c != children->value.Begin();)
            stack.push_back(&*--c);
    }
    return pictures;
}

// The timeline is read and its problems are logged here too; the rest of the result is dropped.
Node* SceneReader::createNode(const std::string& file) {
    return loadFile(file, true).node;
}

// Registered types still matter here: children of an unregistered type are left out of the walk,
// so a track naming an id found only below them is dropped.
TimelineAction* SceneReader::createTimeline(const std::string& file) {
    // The timeline alone: the node tree is walked but not built.
    return loadFile(file, false).timeline;
}

// An empty factory removes the type, and a name already in use gets the new factory, built-in
// types included. build() looks the type up for each node, so nodes already made are not affected.
void SceneReader::registerNodeType(const std::string& type, NodeFactory factory) {
    if (!factory) {
        registry().erase(type);
        return;
    }
    registry()[type] = std::move(factory);
}

bool SceneReader::hasNodeType(const std::string& type) {
    return registry().count(type) != 0;
}

}  // namespace sprout
