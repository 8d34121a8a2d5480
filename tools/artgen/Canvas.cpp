/*
 * Turns drawing calls into PNG bytes through cairo. A Canvas owns one image surface and its
 * context, and the free functions work on that context: shape functions append to the current
 * path, and the fill and stroke helpers paint the path and use it up. Line width, font and dash
 * are context state that stays until changed, so text helpers save and restore it. Colours are
 * plain 0..1 values, looked up by name in one palette table.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace artgen {

Rgba hex(uint32_t rgb, double alpha) {
    // Each byte is shifted down, masked and divided by 255: 0xf7a1c4 gives 247, 161 and 196, so
    // about 0.97, 0.63 and 0.77. Alpha comes only from the argument.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Moves each channel the share t of its distance to 1, so 0.5 with t 0.1 becomes 0.55. Alpha is
// kept.
Rgba lighter(Rgba c, double t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba darker(Rgba c, double t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}

namespace palette {

const Rgba ink = hex(0x4a3340);

Rgba colour(const std::string& name) {
    static const std::map<std::string, uint32_t> colours = {
        {"ink", 0x4a3340},      {"white", 0xffffff},  {"cream", 0xfff4e0},     {"pink", 0xf7a1c4},
        {"pinkdark", 0xe0609a}, {"blue", 0x8ec9f0},   {"bluedark", 0x3f8fd0},  {"yellow", 0xffd65c},
        {"gold", 0xf5b82e},     {"green", 0x8fd07a},  {"greendark", 0x4fa65a}, {"orange", 0xffab5e},
        {"red", 0xf26b6b},      {"purple", 0xc39bea}, {"sky", 0xbfe6ff},       {"skin", 0xffdcc0},
        {"cheek", 0xff9fa8},    {"grey", 0xb9b3bd},   {"greydark", 0x7d7480},  {"water", 0x7fd0f5},
        {"brown", 0xb07850},    {"grass", 0xa8dc7c},  {"wood", 0xe8b77f},      {"mint", 0xa6ead8},
        {"black", 0x000000},    {"teal", 0x5cc3c0},   {"lilac", 0xe3d2f7},
    };
    auto it = colours.find(name);
    // The fallback repeats the value of "grey", so a misspelt name still draws, in grey.
    return hex(it == colours.end() ? 0xb9b3bd : it->second);
}

}  // namespace palette

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Joins and caps are context state and the helpers here never change them, so lines drawn
    // later get round corners and ends.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<uint8_t> Canvas::png() const {
    std::vector<uint8_t> out;
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(
        surface_,
        [](void* closure, const unsigned char* data, unsigned int len) -> cairo_status_t {
            // Cairo hands over the PNG in pieces, in order; the closure pointer is the vector each
            // piece is appended to.
            auto* v = static_cast<std::vector<uint8_t>*>(closure);
            v->insert(v->end(), data, data + len);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

void setColour(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void fillStroke(cairo_t* cr, Rgba fill, double line, Rgba outline) {
    setColour(cr, fill);
    if (line > 0) {
        // The plain fill would clear the path and leave nothing to stroke. The stroke is centred
        // on the edge, so a line of 4 reaches 2 pixels outside the shape.
        cairo_fill_preserve(cr);
        setColour(cr, outline);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void strokeOnly(cairo_t* cr, Rgba outline, double line) {
    setColour(cr, outline);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void outlinedStroke(cairo_t* cr, Rgba outline, double outlineWidth, Rgba inner, double innerWidth) {
    setColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_stroke_preserve(cr);
    strokeOnly(cr, inner, innerWidth);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without the limit the corner arcs would overlap. A 100 by 30 box with r 20 gets r 15, which
    // makes fully round ends.
    r = std::min({r, w / 2, h / 2});
    // Starts a separate piece of path, so that the first arc is not joined to an earlier point.
    // The straight sides come from cairo_arc itself, which draws a line to the start of each next
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The unit circle is stretched by the scale; restoring drops the scale but keeps the path, so
    // a later stroke has the same width all round. Neither radius may be zero, as cairo rejects
    // such a matrix.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii at steps of 180/points degrees, 36 for five
        // points. With -90 the first outer tip points straight up.
        const double a = rotationDeg * M_PI / 180 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    cairo_save(cr);
    roundRect(cr, x + w * 0.12, y + h * 0.08, w * 0.76, h * 0.32, r);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// True when the UTF-8 text holds a character of the CJK blocks (from U+2E80 on: punctuation,
// kana, ideographs, full-width forms), which DejaVu does not draw.
static bool hasCjk(const std::string& s) {
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        const unsigned char next = static_cast<unsigned char>(s[i + 1]);
        // U+2E80 is E2 BA 80 in UTF-8, and leads E3 to EF start at U+3000. A dash such as E2 80 94
        // does not match, and continuation bytes stay below 0xC0.
        if ((lead == 0xE2 && next >= 0xBA) || (lead >= 0xE3 && lead <= 0xEF)) return true;
    }
    return false;
}

// Latin text in DejaVu Sans; Chinese text (the "_zh" pictures) in Noto Sans CJK, from Debian's
// fonts-noto-cjk.
static void selectFont(cairo_t* cr, const std::string& s, double size, bool bold) {
    cairo_select_font_face(cr, hasCjk(s) ? "Noto Sans CJK SC" : "DejaVu Sans",
                           CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& s, double size, bool bold) {
    cairo_save(cr);
    selectFont(cr, s, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_restore(cr);
    // The advance counts spaces too, unlike the width of the visible ink, so it suits placing text
    // side by side.
    return ext.x_advance;
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgba fill,
          Align align, double outline, Rgba outlineColour, bool bold) {
    cairo_save(cr);
    selectFont(cr, s, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_font_extents_t fext;
    cairo_font_extents(cr, &fext);
    double left = x;
    if (align == Align::Center) left = x - ext.x_advance / 2;
    if (align == Align::Right) left = x - ext.x_advance;
    // Vertical middle of capitals and digits: about 0.36 of the size above the baseline.
    const double baseline = y + size * 0.36;
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, s.c_str());
    if (outline > 0) {
        setColour(cr, outlineColour);
        cairo_set_line_width(cr, outline);
        // The outline goes first and the fill then covers its inner half, so the letters keep
        // their full weight and only half the outline width shows.
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
