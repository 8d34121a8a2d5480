/*
 * Draws scene layouts into a single PNG with cairo. renderPreview paints the window black, turns
 * the axes so y points up, then loads each layer in order, overwrites its root's placement from
 * the layer's scale and align numbers, and passes the tree to drawNode. drawNode recurses through
 * the children, nesting each transform inside its parent's. One Pictures cache serves the whole
 * call, so layers share loaded images. A layer that cannot be loaded or parsed ends the call
 * before a PNG is written.
 */
#include "Preview.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "Canvas.h"
#include "Json.h"
#include "Scene.h"

namespace fs = std::filesystem;

namespace artgen {

namespace {

// The first folder that holds the name wins, so a file in common/ hides one of the same name in
// sound/. An empty result means not found. findable() in main.cpp probes the same four prefixes
// and has to stay in step.
std::string resolve(const std::string& root, const std::string& name) {
    for (const char* dir : {"common/", "sound/", "particle/", ""}) {
        const fs::path p = fs::path(root) / (std::string(dir) + name);
        if (fs::exists(p)) return p.string();
    }
    return "";
}

// Owns the surfaces it loads: get() lends a pointer that stays valid until this object is
// destroyed, and callers must not destroy it.
class Pictures {
  public:
    explicit Pictures(std::string root) : root_(std::move(root)) {}
    ~Pictures() {
        for (auto& [k, s] : cache_)
            if (s) cairo_surface_destroy(s);
    }
    cairo_surface_t* get(const std::string& name) {
        auto it = cache_.find(name);
        // A failed load is cached as null too, so a missing picture is searched for and reported
        // once, however many nodes use it.
        if (it != cache_.end()) return it->second;
        cairo_surface_t* s = nullptr;
        const std::string path = resolve(root_, name);
        if (!path.empty()) {
            s = cairo_image_surface_create_from_png(path.c_str());
            // For an unreadable file cairo returns an error surface rather than null, so the
            // status has to be tested.
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(s);
                s = nullptr;
            }
        }
        if (!s) std::fprintf(stderr, "preview: missing picture %s\n", name.c_str());
        cache_[name] = s;
        return s;
    }

  private:
    std::string root_;
    std::map<std::string, cairo_surface_t*> cache_;
};

// Expects cr to be in the parent's space with y up. Opacity multiplies down the tree: 128 inside
// 128 gives about 0.25. The outer save and restore give the next sibling the parent's transform
// again.
void drawNode(cairo_t* cr, const SceneNode& n, double parentOpacity, Pictures& pics) {
    // Returning before the recursion hides the whole subtree, not just this node.
    if (!n.visible) return;
    const double opacity = parentOpacity * n.opacity / 255.0;
    double w = n.w, h = n.h;
    cairo_surface_t* pic = nullptr;
    if (n.type == "sprite" || n.type == "loadingbar") {
        pic = pics.get(n.picture);
        // A size from the file wins; otherwise the picture's pixel size drives both the anchor
        // offset and the picture scaling below.
        if (pic && !n.hasSize) {
            w = cairo_image_surface_get_width(pic);
            h = cairo_image_surface_get_height(pic);
        }
    }
    cairo_save(cr);
    // The order matters: position, turn, scale, then the anchor shift in unscaled units. A 100x40
    // node with anchor 0.5 shifts by (-50, -20), which leaves the origin at its lower left corner,
    // where the children's positions are measured from.
    cairo_translate(cr, n.x, n.y);
    // With y up a positive cairo angle turns counter-clockwise; the minus makes positive rotations
    // clockwise.
    cairo_rotate(cr, -n.rotation * M_PI / 180);
    cairo_scale(cr, n.sx, n.sy);
    cairo_translate(cr, -n.ax * w, -n.ay * h);
    if (pic) {
        const double pw = cairo_image_surface_get_width(pic);
        const double ph = cairo_image_surface_get_height(pic);
        cairo_save(cr);
        if (n.type == "loadingbar") {
            // The bar fills from the left: 25 percent of a 200 wide bar leaves 50 units. The inner
            // restore lifts the clip again, so children are not cut.
            cairo_rectangle(cr, 0, 0, w * std::clamp(n.percent, 0.0, 100.0) / 100, h);
            cairo_clip(cr);
        }
        // Pictures are stored top row first; the node space has y up.
        cairo_translate(cr, 0, h);
        // Stretches the picture to the node's size and flips it: pixel row 0 lands at y = h and
        // the last row at y = 0.
        cairo_scale(cr, w / pw, -h / ph);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    }
    if ((n.type == "text" || n.type == "bmtext") && !n.text.empty()) {
        cairo_save(cr);
        // Text needs y down, so the flip is undone here; in this space the node's top edge is at
        // -h.
        cairo_scale(cr, 1, -1);
        // Without a text area or a size the width is 0, so each alignment works around the node's
        // origin.
        const double areaW = n.areaW > 0 ? n.areaW : (n.hasSize ? w : 0);
        const double size = n.fontSize;
        double y = -h + size;
        if (!n.hasSize && n.areaH <= 0) y = size * 0.5;
        size_t pos = 0;
        const std::string& s = n.text;
        // The test is <= so that a trailing newline still yields its empty last line; pos then
        // becomes size + 1 and ends the loop.
        while (pos <= s.size()) {
            size_t nl = s.find('\n', pos);
            if (nl == std::string::npos) nl = s.size();
            std::string line = s.substr(pos, nl - pos);
            Align al = n.hAlign == "center"  ? Align::Center
                       : n.hAlign == "right" ? Align::Right
                                             : Align::Left;
            double x = al == Align::Center ? areaW / 2 : al == Align::Right ? areaW : 0;
            Rgba c = palette::ink;
            c.a = opacity;
            text(cr, line, x, y, size, c, al, 0, palette::ink, false);
            y += size * 1.3;
            pos = nl + 1;
        }
        cairo_restore(cr);
    }
    std::vector<const SceneNode*> kids;
    for (const auto& c : n.children)
        kids.push_back(c.get());
    // Stability keeps file order for equal z. The node's own picture and text are already painted,
    // so children cover them.
    std::stable_sort(kids.begin(), kids.end(),
                     [](const SceneNode* a, const SceneNode* b) { return a->z < b->z; });
    // Without cascading, children skip this node's opacity but still take what its ancestors
    // passed down.
    for (const SceneNode* c : kids)
        drawNode(cr, *c, n.cascadeOpacity ? opacity : parentOpacity, pics);
    cairo_restore(cr);
}

}  // namespace

// Missing trailing fields keep the defaults: "a.csb:4" sets align 4 and leaves scale 3 and
// 1024x768. A field that is not a number becomes 0, which matches no case in renderPreview. On
// failure the layer may be partly filled.
bool parsePreviewLayer(const std::string& layerText, PreviewLayer& layer) {
    std::vector<std::string> parts;
    size_t pos = 0;
    while (true) {
        const size_t c = layerText.find(':', pos);
        parts.push_back(
            layerText.substr(pos, c == std::string::npos ? std::string::npos : c - pos));
        if (c == std::string::npos) break;
        pos = c + 1;
    }
    if (parts.empty() || parts[0].empty()) return false;
    layer.file = parts[0];
    if (parts.size() > 1) layer.align = std::atoi(parts[1].c_str());
    if (parts.size() > 2) layer.scale = std::atoi(parts[2].c_str());
    if (parts.size() > 3 &&
        std::sscanf(parts[3].c_str(), "%lfx%lf", &layer.designW, &layer.designH) != 2)
        return false;
    return true;
}

bool renderPreview(const std::string& assetRoot, const std::vector<PreviewLayer>& layers,
                   int windowW, int windowH, const std::string& outPng) {
    Canvas canvas(windowW, windowH);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // y up, origin bottom-left, as in the game.
    cairo_translate(cr, 0, windowH);
    cairo_scale(cr, 1, -1);
    Pictures pics(assetRoot);
    for (const auto& layer : layers) {
        rapidjson::Document doc;
        const std::string path = resolve(assetRoot, layer.file);
        if (path.empty() || !loadJson(path, doc)) {
            std::fprintf(stderr, "preview: cannot load %s\n", layer.file.c_str());
            return false;
        }
        Scene scene;
        std::vector<std::string> errors;
        if (!parseScene(doc, scene, errors)) {
            for (const auto& e : errors)
                std::fprintf(stderr, "preview: %s: %s\n", layer.file.c_str(), e.c_str());
            return false;
        }
        SceneNode& root = *scene.root;
        const double Ww = windowW, Wh = windowH, w = layer.designW, h = layer.designH;
        // For a 2340x1080 window and a 1024x768 design, fx is about 2.285 and fy about 1.406: rule
        // 2 takes the larger and covers the window, rule 3 the smaller and shows the whole design.
        // Numbers without a case keep the file's own scale.
        const double fx = Ww / w, fy = Wh / h;
        switch (layer.scale) {
            case 2:
                root.sx = root.sy = std::max(fx, fy);
                break;
            case 3:
                root.sx = root.sy = std::min(fx, fy);
                break;
            case 4:
                root.sx = fx;
                root.sy = fy;
                break;
            case 5:
                root.sx = root.sy = fx;
                break;
            case 6:
                root.sx = root.sy = fy;
                break;
            default:
                break;
        }
        // The design area's size in window units: in the example under rule 3 it is 1440x1080, so
        // align 7 puts the root at x = 900.
        const double W = root.sx * w, H = root.sy * h;
        root.x = root.y = 0;
        switch (layer.align) {
            case 2:
                root.ax = root.ay = 0.5;
                root.x = Ww / 2;
                root.y = Wh / 2;
                break;
            case 4:
                root.y = Wh - H;
                break;
            case 5:
                root.y = (Wh - H) * 0.5;
                break;
            case 6:
                root.x = (Ww - W) * 0.5;
                root.y = Wh - H;
                break;
            case 7:
                root.x = Ww - W;
                break;
            case 8:
                root.x = Ww - W;
                root.y = Wh - H;
                break;
            case 9:
                root.x = Ww - W;
                root.y = (Wh - H) * 0.5;
                break;
            case 10:
                root.ax = 0.5;
                root.ay = 0;
                root.x = Ww * 0.5;
                break;
            case 11:
                root.x = Ww / 2;
                root.y = Wh / 2;
                break;
            default:
                break;
        }
        // A node's anchor offsets by its content size; the root's size is the design area
        // unless the file sets one.
        if (!root.hasSize) {
            root.w = w;
            root.h = h;
        }
        drawNode(cr, root, 1.0, pics);
    }
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, outPng.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace artgen
