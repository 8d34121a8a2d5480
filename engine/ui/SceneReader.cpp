#include "engine/ui/SceneReader.h"

#include <algorithm>
#include <cmath>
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

std::string childPath(const std::string& parent, const std::string& name, size_t index) {
    std::string step = name.empty() ? "#" + std::to_string(index) : name;
    return parent.empty() ? step : parent + "/" + step;
}

std::string where(const std::string& path) {
    return path.empty() ? std::string("root node") : "node \"" + path + "\"";
}

// One reading of one file.
class Reading {
  public:
    Reading(std::string file, bool buildNodes) : file_(std::move(file)), buildNodes_(buildNodes) {}

    SceneReader::Result run(const char* data, size_t size) {
        SceneReader::Result result;
        auto timeline = std::make_shared<Timeline>();
        result.node = read(data, size, *timeline, &result.ok);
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

    SceneObject object(const Value& v, std::string whereText, bool quiet = false) {
        return SceneObject(JsonValue::fromRaw(&v), file_, std::move(whereText), quiet, &problems_);
    }

    Node* read(const char* data, size_t size, Timeline& timeline, bool* ok) {
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(data,
                                                                                          size);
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
        auto typeIt = v.FindMember("type");
        if (typeIt == v.MemberEnd() || !typeIt->value.IsString()) {
            warn(o, "no \"type\"; left out");
            return nullptr;
        }
        std::string type(typeIt->value.GetString(), typeIt->value.GetStringLength());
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
        applyCommon(o, node);

        auto children = v.FindMember("children");
        if (children == v.MemberEnd()) return node;
        if (!children->value.IsArray()) {
            warn(o, "\"children\" is not a list; no children");
            return node;
        }
        if (depth + 1 > SceneReader::kMaxDepth) {
            warn(o, "nested too deeply; children left out");
            return node;
        }
        size_t i = 0;
        for (const Value& c : children->value.GetArray()) {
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
        if (o.has("tag")) n->setTag(o.getInt("tag", n->getTag()));
        if (o.has("anchor")) n->setAnchorPoint(o.getVec2("anchor", n->getAnchorPoint()));
        if (o.has("size")) n->setContentSize(o.getSize("size", n->getContentSize()));
        if (o.has("position")) n->setPosition(o.getVec2("position", n->getPosition()));
        if (o.has("scale")) {
            if (o.json()["scale"].isNumber()) {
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
        if (o.has("id") && !o.json()["id"].isInt())
            o.warn("bad value for \"id\" (an integer expected)");
    }

    void warn(const SceneObject& o, const std::string& message) { o.warn("%s", message.c_str()); }

    // ---- ids: where each node with an "id" ends up in the built tree ----

    // Walks the file's tree as build() does (same children, same order: by z, then file order)
    // and records the path to every node with an id.
    void collectIds(const Value& v, std::vector<Timeline::PathStep>& path, int depth) {
        auto id = v.FindMember("id");
        if (id != v.MemberEnd() && id->value.IsInt()) ids_.emplace(id->value.GetInt(), path);
        auto children = v.FindMember("children");
        if (children == v.MemberEnd() || !children->value.IsArray() ||
            depth + 1 > SceneReader::kMaxDepth)
            return;
        struct Child {
            const Value* v;
            std::string name;
            int z;
        };
        std::vector<Child> kept;
        auto& types = registry();
        for (const Value& c : children->value.GetArray()) {
            if (!c.IsObject()) continue;
            auto type = c.FindMember("type");
            if (type == c.MemberEnd() || !type->value.IsString() ||
                types.find(type->value.GetString()) == types.end())
                continue;
            SceneObject quiet = object(c, "", true);
            kept.push_back({&c, quiet.getString("name"), quiet.getInt("z", 0)});
        }
        std::stable_sort(kept.begin(), kept.end(),
                         [](const Child& a, const Child& b) { return a.z < b.z; });
        for (size_t i = 0; i < kept.size(); ++i) {
            int ordinal = 0;
            for (size_t j = 0; j < i; ++j)
                if (kept[j].name == kept[i].name) ++ordinal;
            path.push_back({kept[i].name, ordinal});
            collectIds(*kept[i].v, path, depth + 1);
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
        auto tracks = v.FindMember("tracks");
        if (tracks != v.MemberEnd() && !tracks->value.IsArray()) {
            warn(o, "\"tracks\" is not a list; no animation");
        } else if (tracks != v.MemberEnd()) {
            std::vector<Timeline::PathStep> path;
            collectIds(root, path, 0);
            size_t i = 0;
            for (const Value& t : tracks->value.GetArray())
                readTrack(t, i++, timeline);
        }
        float lastKey = 0.f;
        for (const auto& t : timeline.tracks)
            lastKey = std::max(lastKey, t.keys.back().frame);
        timeline.duration = o.getFloat("duration", lastKey, 0.f, 1e6f);
    }

    void readTrack(const Value& v, size_t index, Timeline& timeline) {
        SceneObject o = object(v, stringFormat("timeline track %zu", index));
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
        if (o.has("node") && v["node"].IsString()) {
            std::string p = o.getString("node");
            track.label = "\"" + p + "\"";
            size_t start = 0;
            while (start <= p.size()) {
                size_t slash = p.find('/', start);
                if (slash == std::string::npos) slash = p.size();
                if (slash > start) track.path.push_back({p.substr(start, slash - start), 0});
                start = slash + 1;
            }
        } else if (o.has("id") && v["id"].IsInt()) {
            int id = v["id"].GetInt();
            auto it = ids_.find(id);
            if (it == ids_.end()) {
                warn(o, stringFormat("no node with id %d; left out", id));
                return;
            }
            track.label = stringFormat("with id %d", id);
            track.path = it->second;
        } else {
            warn(o, "names no node (\"node\" path or \"id\"); left out");
            return;
        }
        auto keys = v.FindMember("keys");
        if (keys == v.MemberEnd() || !keys->value.IsArray()) {
            warn(o, "no \"keys\" list; left out");
            return;
        }
        size_t k = 0;
        for (const Value& kv : keys->value.GetArray()) {
            Timeline::Key key;
            if (readKey(kv, stringFormat("timeline track %zu key %zu", index, k++), track.property,
                        &key))
                track.keys.push_back(std::move(key));
        }
        if (track.keys.empty()) {
            warn(o, "no usable keys; left out");
            return;
        }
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
        auto frame = v.FindMember("frame");
        if (frame == v.MemberEnd() ||
            !o.readFloat(JsonValue::fromRaw(&frame->value), "frame", 0.f, 1e6f, &key->frame)) {
            warn(o, "no valid \"frame\"; left out");
            return false;
        }
        auto value = v.FindMember("value");
        if (value == v.MemberEnd()) {
            warn(o, "no \"value\"; left out");
            return false;
        }
        const Value& val = value->value;
        bool good = false;
        using P = Timeline::Property;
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
    std::unordered_map<int, std::vector<Timeline::PathStep>> ids_;
    int problems_ = 0;
};

}  // namespace

SceneReader::Result SceneReader::loadFromData(const char* data, size_t size,
                                              const std::string& fileName) {
    return Reading(fileName, true).run(data ? data : "", data ? size : 0);
}

namespace {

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
    return Reading(file, buildNodes).run(bytes->data(), bytes->size());
}

}  // namespace

SceneReader::Result SceneReader::load(const std::string& file) {
    return loadFile(file, true);
}

Node* SceneReader::createNode(const std::string& file) {
    return loadFile(file, true).node;
}

TimelineAction* SceneReader::createTimeline(const std::string& file) {
    // The timeline alone: the node tree is walked but not built.
    return loadFile(file, false).timeline;
}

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
