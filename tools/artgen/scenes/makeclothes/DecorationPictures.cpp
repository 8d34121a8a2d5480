// The decorations of the fitting: six buttons, six stickers and six gems, each as the placed
// picture and as its icon in the list, and the list's strip.
#include <cairo.h>

#include <cmath>
#include <string>

#include "Canvas.h"
#include "Json.h"
#include "Recipes.h"

namespace artgen::makeclothes {
namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

// Only the buttons take their colours from this table, through colourOf; stickers and gems each
// keep their own list of six.
const char* const kColours[6] = {"red", "yellow", "blue", "green", "orange", "pinkdark"};

// Turns a number counted from 1 into an index and wraps it: 1 gives index 0 (red), 6 gives 5
// (pinkdark), 7 gives 0 again and 0 gives 5. Adding 6 before the remainder keeps the index from
// going negative for n down to -5; n must not be lower.
Rgba colourOf(int n) {
    return colour(kColours[(n - 1 + 6) % 6]);
}

// A sewing button with four holes; n = 1..6 picks colour and rim.
void button(cairo_t* cr, double cx, double cy, double r, int n) {
    const Rgba c = colourOf(n);
    // Even numbers are rounded squares and odd ones are round, so with colourOf the yellow, green
    // and pinkdark buttons are the square ones.
    if (n % 2 == 0) {
        roundRect(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.45);
    } else {
        ellipse(cr, cx, cy, r, r);
    }
    fillStroke(cr, c, 3);
    ellipse(cr, cx, cy, r * 0.72, r * 0.72);
    strokeOnly(cr, darker(c, 0.2), 2.5);
    for (int dx : {-1, 1})
        for (int dy : {-1, 1}) {
            ellipse(cr, cx + dx * r * 0.26, cy + dy * r * 0.26, r * 0.12, r * 0.12);
            fillStroke(cr, lighter(c, 0.6), 2);
        }
    ellipse(cr, cx - r * 0.35, cy - r * 0.45, r * 0.2, r * 0.12);
    setColour(cr, {1, 1, 1, 0.6});
    cairo_fill(cr);
}

// A puffy sticker with a white border: heart, star, flower, moon, butterfly, smiling sun.
void sticker(cairo_t* cr, double cx, double cy, double r, int n) {
    // Only builds the path, at radius r + grow, and leaves the painting to the caller, so one
    // outline serves for both the border and the coloured face. Each part scales with s, so the
    // shape shrinks towards its centre. cairo_new_sub_path drops the current point, which keeps a
    // line from being drawn from one part to the next.
    auto shape = [&](double grow) {
        const double s = r + grow;
        switch (n) {
            case 1:
                heartPath(cr, cx, cy + s * 0.1, s * 1.65);
                break;
            case 2:
                starPath(cr, cx, cy + s * 0.08, s, s * 0.48, 5);
                break;
            case 3:
                for (int i = 0; i < 6; ++i) {
                    const double a = i * M_PI / 3;
                    cairo_new_sub_path(cr);
                    ellipse(cr, cx + std::cos(a) * s * 0.55, cy + std::sin(a) * s * 0.55, s * 0.45,
                            s * 0.45);
                }
                break;
            case 4:
                cairo_new_sub_path(cr);
                // The crescent: with y down, angles grow clockwise, so this arc runs from 54 to
                // 306 degrees by way of the left side. The second arc goes back the other way on a
                // smaller circle set to the right, hollowing the shape out; cairo joins the two
                // arcs with a short line and closing the path joins the other tips.
                cairo_arc(cr, cx, cy, s, 0.3 * M_PI, 1.7 * M_PI);
                cairo_arc_negative(cr, cx + s * 0.45, cy - s * 0.1, s * 0.72, 1.55 * M_PI,
                                   0.45 * M_PI);
                cairo_close_path(cr);
                break;
            case 5:
                for (int side : {-1, 1}) {
                    cairo_new_sub_path(cr);
                    ellipse(cr, cx + side * s * 0.5, cy - s * 0.3, s * 0.5, s * 0.45);
                    cairo_new_sub_path(cr);
                    ellipse(cr, cx + side * s * 0.42, cy + s * 0.42, s * 0.38, s * 0.34);
                }
                cairo_new_sub_path(cr);
                ellipse(cr, cx, cy, s * 0.16, s * 0.8);
                break;
            default:
                for (int i = 0; i < 8; ++i) {
                    const double a = i * M_PI / 4;
                    cairo_new_sub_path(cr);
                    ellipse(cr, cx + std::cos(a) * s * 0.72, cy + std::sin(a) * s * 0.72, s * 0.24,
                            s * 0.24);
                }
                cairo_new_sub_path(cr);
                ellipse(cr, cx, cy, s * 0.66, s * 0.66);
                break;
        }
    };
    shape(0);
    fillStroke(cr, colour("white"), 3);
    // The coloured face at 0.78 r lies over the full-size white shape, and what stays uncovered is
    // the border: with r = 50 the face is built at 39.
    shape(-r * 0.22);
    // In the same order as the cases above, so a new shape or a swap must be made in both. An n
    // above 6 gets the sun shape but a wrapped colour, such as red for 7.
    const Rgba fills[6] = {colour("red"),  colour("yellow"), colour("pink"),
                           colour("gold"), colour("purple"), colour("orange")};
    setColour(cr, fills[(n - 1 + 6) % 6]);
    cairo_fill(cr);
    if (n == 3 || n == 6) {
        ellipse(cr, cx, cy, r * 0.3, r * 0.3);
        fillStroke(cr, n == 3 ? colour("yellow") : colour("gold"), 2);
    }
    if (n == 6) {
        for (int side : {-1, 1}) {
            ellipse(cr, cx + side * r * 0.12, cy - r * 0.06, r * 0.05, r * 0.07);
            setColour(cr, ink);
            cairo_fill(cr);
        }
        // From 36 to 144 degrees passes through 90, which points down here, so the mouth curves as
        // a smile.
        cairo_arc(cr, cx, cy + r * 0.02, r * 0.14, 0.2 * M_PI, 0.8 * M_PI);
        strokeOnly(cr, ink, 2);
    }
}

// A sparkling cut gem: round, diamond, heart, square, drop and oval cuts.
void gem(cairo_t* cr, double cx, double cy, double r, int n) {
    const Rgba cols[6] = {colour("red"),   colour("sky"),  colour("pinkdark"),
                          colour("green"), colour("gold"), colour("purple")};
    const Rgba c = cols[(n - 1 + 6) % 6];
    switch (n) {
        case 1:
            ellipse(cr, cx, cy, r, r);
            break;
        case 2:
            cairo_move_to(cr, cx - r, cy - r * 0.3);
            cairo_line_to(cr, cx - r * 0.5, cy - r * 0.8);
            cairo_line_to(cr, cx + r * 0.5, cy - r * 0.8);
            cairo_line_to(cr, cx + r, cy - r * 0.3);
            cairo_line_to(cr, cx, cy + r);
            cairo_close_path(cr);
            break;
        case 3:
            heartPath(cr, cx, cy + r * 0.1, r * 1.65);
            break;
        case 4:
            roundRect(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.2);
            break;
        case 5:
            cairo_move_to(cr, cx, cy - r);
            cairo_curve_to(cr, cx + r * 0.9, cy, cx + r * 0.8, cy + r, cx, cy + r);
            cairo_curve_to(cr, cx - r * 0.8, cy + r, cx - r * 0.9, cy, cx, cy - r);
            cairo_close_path(cr);
            break;
        default:
            ellipse(cr, cx, cy, r * 0.7, r);
            break;
    }
    cairo_save(cr);
    // Runs from the upper left corner, light, to the lower right, dark, so the gem looks lit from
    // the same side as its glint.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, lighter(c, 0.55).r, lighter(c, 0.55).g,
                                     lighter(c, 0.55).b);
    cairo_pattern_add_color_stop_rgb(g, 1, darker(c, 0.1).r, darker(c, 0.1).g, darker(c, 0.1).b);
    cairo_set_source(cr, g);
    // The path is kept through the fill and the clip because the outline stroke still needs it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Clipping to the gem hides the outer half of the outline and trims the facet lines, which
    // span the full 2 r even on the oval, only 1.4 r wide.
    cairo_clip_preserve(cr);
    strokeOnly(cr, ink, 3);
    // Facets.
    cairo_move_to(cr, cx - r, cy - r * 0.3);
    cairo_line_to(cr, cx + r, cy - r * 0.3);
    cairo_move_to(cr, cx - r * 0.4, cy - r * 0.3);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx + r * 0.4, cy - r * 0.3);
    strokeOnly(cr, {1, 1, 1, 0.55}, 2);
    // Lifts the clip, so the glint's points may cross the gem's edge.
    cairo_restore(cr);
    starPath(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.08, 4, 0);
    setColour(cr, colour("white"));
    cairo_fill(cr);
}

// A kind that matches neither name is drawn as a gem, while both callers pass "kouzi" as the
// fallback for a missing one. The placed picture and the icon share this path, so the same kind
// and n look alike in both.
void drawItem(cairo_t* cr, const std::string& kind, double cx, double cy, double r, int n) {
    if (kind == "kouzi")
        button(cr, cx, cy, r, n);
    else if (kind == "tietu")
        sticker(cr, cx, cy, r, n);
    else
        gem(cr, cx, cy, r, n);
}

// A placed decoration: {"kind": "kouzi" | "tietu" | "baoshi", "n": 1..6}.
bool decoration(Canvas& c, const Value& p) {
    // The 3 pixels leave room for the outline, half of which falls outside the radius: a 100 x 80
    // picture gives r = 37.
    const double r = std::min(c.width(), c.height()) / 2 - 3;
    drawItem(c.cr(), getString(p, "kind", "kouzi"), c.width() / 2, c.height() / 2, r,
             getInt(p, "n", 1));
    return true;
}

// The list icon of a decoration: the item, large, on a round card.
bool decorationIcon(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double r = std::min(w, h) / 2 - 3;
    ellipse(cr, w / 2, h / 2, r, r);
    fillStroke(cr, colour("cream"), 3);
    gloss(cr, w / 2 - r * 0.7, h / 2 - r * 0.9, r * 1.4, r * 0.7, r * 0.35, 0.3);
    drawItem(cr, getString(p, "kind", "kouzi"), w / 2, h / 2, r * 0.62, getInt(p, "n", 1));
    return true;
}

// The list's strip: a rounded pastel board with stitched edges.
bool strip(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The extra 30 carries the board past the right edge, to w + 26, so its right corners are
    // almost wholly cut off and the strip seems to run on. The stitching below does the same.
    roundRect(cr, 4, 4, w - 8 + 30, h - 8, 30);
    fillStroke(cr, colour("lilac"));
    const double dash[2] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    roundRect(cr, 14, 14, w - 28 + 30, h - 28, 22);
    strokeOnly(cr, colour("white"), 3);
    cairo_set_dash(cr, nullptr, 0, 0);
    return true;
}

// These are built during static initialisation, so the recipes are registered without a call from
// this code.
const RecipeRegistrar kMcDecoration{"mc_decoration", decoration};
const RecipeRegistrar kMcDecorationicon{"mc_decorationicon", decorationIcon};
const RecipeRegistrar kMcStrip{"mc_strip", strip};

}  // namespace
}  // namespace artgen::makeclothes
