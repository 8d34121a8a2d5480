// The bath scene's pictures: the bathroom, the tub with its water, foam and bubbles, the tap and
// the shower, the wet floor, the tools (mop, bottles, towel, toys, bathrobes) and the babies in
// the bath.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Icons.h"
#include "Json.h"
#include "Pictures.h"
#include "Recipes.h"

namespace artgen {

namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

Rgba withAlpha(Rgba c, double a) {
    c.a = a;
    return c;
}

// A round soap bubble with a shine.
void bubble(cairo_t* cr, double x, double y, double r, double alpha = 0.85) {
    ellipse(cr, x, y, r, r);
    fillStroke(cr, withAlpha(lighter(colour("sky"), 0.5), alpha), std::max(1.5, r * 0.12),
               withAlpha(colour("bluedark"), 0.8));
    ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.18);
    setColour(cr, {1, 1, 1, 0.95});
    cairo_fill(cr);
}

// A puff of white foam made of overlapping round blobs inside (x, y, w, h).
void foamPuff(cairo_t* cr, double x, double y, double w, double h, int blobs, bool outline) {
    std::vector<std::array<double, 3>> circles;
    // The end blobs stay inside the box, outline included, so no edge of the picture cuts them;
    // in a narrow box the blobs shrink so that they still show as separate bumps.
    const double pad = outline ? kLine : 0.0;
    const double r =
        std::min({w / (blobs * 0.85), h * 0.42, (w - 2 * pad) / (2 + 0.9 * (blobs - 1))});
    const double edge = r + pad;
    const double lo = std::max(w * 0.16, edge), hi = std::max(lo, std::min(w * 0.84, w - edge));
    for (int i = 0; i < blobs; ++i) {
        const double t = blobs == 1 ? 0.5 : static_cast<double>(i) / (blobs - 1);
        const double cx = x + lo + (hi - lo) * t;
        const double wave = (i % 2 == 0) ? 0.42 : 0.6;
        circles.push_back({cx, y + h * wave, r});
    }
    circles.push_back({x + w * 0.5, y + h * 0.38, std::min(w, h) * 0.36});
    if (outline) {
        for (const auto& c : circles) {
            ellipse(cr, c[0], c[1], c[2], c[2]);
            strokeOnly(cr, ink, kLine * 2);
        }
    }
    for (const auto& c : circles) {
        ellipse(cr, c[0], c[1], c[2], c[2]);
        setColour(cr, colour("white"));
        cairo_fill(cr);
    }
    for (size_t i = 0; i < circles.size(); i += 2) {
        ellipse(cr, circles[i][0] - circles[i][2] * 0.3, circles[i][1] - circles[i][2] * 0.3,
                circles[i][2] * 0.25, circles[i][2] * 0.18);
        setColour(cr, withAlpha(colour("sky"), 0.9));
        cairo_fill(cr);
    }
}

// ----- the room ------------------------------------------------------------------------------

// The bathroom wall: light tiles, a window with a duck curtain, a towel on a hook, and the tiled
// floor along the bottom.
bool bathroom(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    setColour(cr, hex(0xd9f1fb));
    cairo_paint(cr);
    const double tile = 64;
    for (double y = 0; y < h; y += tile) {
        for (double x = 0; x < w; x += tile) {
            const bool alt = (static_cast<int>(x / tile) + static_cast<int>(y / tile)) % 2 == 0;
            roundRect(cr, x + 3, y + 3, tile - 6, tile - 6, 8);
            setColour(cr, alt ? hex(0xe9f8ff) : hex(0xc9ebf8));
            cairo_fill(cr);
        }
    }
    // A band of darker tiles at waist height.
    cairo_rectangle(cr, 0, h * 0.58, w, 22);
    setColour(cr, colour("teal"));
    cairo_fill(cr);
    // Window with a view of the sky.
    roundRect(cr, w * 0.1, h * 0.12, w * 0.2, h * 0.26, 16);
    fillStroke(cr, colour("sky"));
    ellipse(cr, w * 0.16, h * 0.2, 26, 16);
    setColour(cr, colour("white"));
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.2, h * 0.12);
    cairo_line_to(cr, w * 0.2, h * 0.38);
    cairo_move_to(cr, w * 0.1, h * 0.25);
    cairo_line_to(cr, w * 0.3, h * 0.25);
    strokeOnly(cr, ink, kLine);
    // Towel on a hook.
    ellipse(cr, w * 0.82, h * 0.12, 10, 10);
    fillStroke(cr, colour("gold"));
    roundRect(cr, w * 0.78, h * 0.13, 82, 140, 14);
    fillStroke(cr, colour("pink"));
    for (double yy : {h * 0.13 + 100, h * 0.13 + 118}) {
        cairo_move_to(cr, w * 0.78, yy);
        cairo_line_to(cr, w * 0.78 + 82, yy);
    }
    strokeOnly(cr, colour("white"), 6);
    // Floor along the bottom (the layout lays its own floor over it where the tub stands).
    cairo_rectangle(cr, 0, h * 0.75, w, h * 0.25);
    setColour(cr, hex(0xb9dff0));
    cairo_fill(cr);
    for (double x = 0; x < w; x += 80) {
        cairo_move_to(cr, x, h * 0.75);
        cairo_line_to(cr, x - 40, h);
    }
    strokeOnly(cr, withAlpha(colour("white"), 0.7), 3);
    cairo_move_to(cr, 0, h * 0.75);
    cairo_line_to(cr, w, h * 0.75);
    strokeOnly(cr, ink, kLine);
    return true;
}

// A wide band of floor tiles.
bool bathFloor(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, hex(0xb9dff0));
    cairo_fill(cr);
    for (double x = 0; x < w + 80; x += 90) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x - 60, h);
    }
    for (double y = h * 0.35; y < h; y += h * 0.32) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    strokeOnly(cr, withAlpha(colour("white"), 0.8), 3);
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, w, 2);
    strokeOnly(cr, ink, kLine);
    return true;
}

// ----- the tub -------------------------------------------------------------------------------

struct TubGeom {
    double left, right, rim, bottom, feet;
};

// The tub drawn in a picture of the tub node's size: the rim near the top, the feet at the bottom.
TubGeom tubGeom(double w, double h) {
    return {w * 0.03, w * 0.97, h * 0.22, h * 0.87, h};
}

void tubBodyPath(cairo_t* cr, const TubGeom& g) {
    const double r = (g.bottom - g.rim) * 0.55;
    cairo_move_to(cr, g.left, g.rim);
    cairo_line_to(cr, g.right, g.rim);
    cairo_curve_to(cr, g.right, g.rim + r * 1.3, g.right - r * 0.2, g.bottom, g.right - r,
                   g.bottom);
    cairo_line_to(cr, g.left + r, g.bottom);
    cairo_curve_to(cr, g.left + r * 0.2, g.bottom, g.left, g.rim + r * 1.3, g.left, g.rim);
    cairo_close_path(cr);
}

// Inside of the tub: the back wall seen over the front rim.
bool tubBack(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const TubGeom g = tubGeom(c.width(), c.height());
    ellipse(cr, (g.left + g.right) / 2, g.rim, (g.right - g.left) / 2 - 6, 30);
    fillStroke(cr, hex(0xdff3fb));
    tubBodyPath(cr, g);
    setColour(cr, withAlpha(hex(0xeef9fd), 1));
    cairo_fill(cr);
    return true;
}

// Front of the tub: a see-through body with a thick white rim, a pink stripe and golden feet,
// so the water can be seen rising inside.
bool tubFront(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const TubGeom g = tubGeom(c.width(), c.height());
    // Feet.
    for (double x : {g.left + w * 0.14, g.right - w * 0.14}) {
        cairo_move_to(cr, x - 26, g.bottom - 6);
        cairo_curve_to(cr, x - 30, g.feet - 4, x + 30, g.feet - 4, x + 26, g.bottom - 6);
        cairo_close_path(cr);
        fillStroke(cr, colour("gold"));
    }
    // A faint glass-like body and its outline.
    tubBodyPath(cr, g);
    setColour(cr, withAlpha(colour("white"), 0.18));
    cairo_fill_preserve(cr);
    strokeOnly(cr, ink, kLine * 1.5);
    // Side walls drawn solid near the edges so it reads as a tub.
    cairo_save(cr);
    tubBodyPath(cr, g);
    cairo_clip(cr);
    tubBodyPath(cr, g);
    cairo_set_line_width(cr, 36);
    setColour(cr, colour("white"));
    cairo_stroke(cr);
    tubBodyPath(cr, g);
    cairo_set_line_width(cr, 12);
    setColour(cr, colour("pink"));
    cairo_stroke(cr);
    cairo_restore(cr);
    tubBodyPath(cr, g);
    strokeOnly(cr, ink, kLine);
    // The rim.
    roundRect(cr, g.left - 14, g.rim - 16, g.right - g.left + 28, 32, 16);
    fillStroke(cr, colour("white"));
    gloss(cr, g.left - 14, g.rim - 16, g.right - g.left + 28, 32, 16, 0.5);
    return true;
}

// Water inside the tub (scaled up from the bottom as it fills): {"color", "alpha"}.
bool tubWater(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double alpha = getNumber(p, "alpha", 0.8);
    const Rgba water = colourParam(p, "color", "water");
    // The tub's own curve, drawn a little inside the picture: at full height the edges hide under
    // the tub's white walls, and while the water is scaled up from the bottom its squeezed sides
    // stay inside the tub's outline.
    tubBodyPath(cr, {w * 0.025, w * 0.975, 0, h * 0.952, h});
    setColour(cr, withAlpha(water, alpha));
    cairo_fill(cr);
    // Ripples on the surface.
    for (double x = w * 0.1; x < w * 0.9; x += w * 0.16) {
        cairo_move_to(cr, x, 10);
        cairo_curve_to(cr, x + 14, 2, x + 28, 2, x + 42, 10);
    }
    strokeOnly(cr, withAlpha(colour("white"), 0.9), 4);
    return true;
}

// The band of foam on the water.
bool foamBand(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    foamPuff(cr, 0, h * 0.1, w, h * 0.8, 11, true);
    for (int i = 0; i < 7; ++i)
        bubble(cr, w * (0.1 + i * 0.13), h * (0.25 + (i % 3) * 0.15), 8);
    return true;
}

// A cluster of soap foam on a baby's body or hair: {"blobs"}.
bool foamCluster(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    foamPuff(cr, w * 0.04, h * 0.08, w * 0.92, h * 0.84, getInt(p, "blobs", 4), true);
    bubble(cr, w * 0.8, h * 0.2, std::min(w, h) * 0.1);
    bubble(cr, w * 0.2, h * 0.25, std::min(w, h) * 0.08);
    return true;
}

// The tap: a silver spout over the rim with a big red handle on top.
bool faucet(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba metal = hex(0xcfd8e0);
    // Upright pipe.
    roundRect(cr, w * 0.14, h * 0.35, w * 0.2, h * 0.62, 8);
    fillStroke(cr, metal);
    // Spout curving to the right and down.
    cairo_move_to(cr, w * 0.24, h * 0.45);
    cairo_curve_to(cr, w * 0.4, h * 0.3, w * 0.78, h * 0.3, w * 0.8, h * 0.55);
    outlinedStroke(cr, ink, w * 0.17 + 2 * kLine, metal, w * 0.17);
    roundRect(cr, w * 0.7, h * 0.52, w * 0.2, h * 0.1, 4);
    fillStroke(cr, metal);
    gloss(cr, w * 0.14, h * 0.35, w * 0.2, h * 0.62, 8, 0.5);
    // Handle: a red knob with a star, the thing to tap.
    ellipse(cr, w * 0.24, h * 0.2, w * 0.2, h * 0.16);
    fillStroke(cr, colour("red"));
    starPath(cr, w * 0.24, h * 0.2, w * 0.09, w * 0.04, 5);
    fillStroke(cr, colour("yellow"), kLine * 0.6);
    return true;
}

// The shower head on its wall bracket, with the hose.
bool showerWall(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba metal = hex(0xcfd8e0);
    cairo_move_to(cr, w * 0.72, h * 0.95);
    cairo_curve_to(cr, w * 0.95, h * 0.6, w * 0.9, h * 0.35, w * 0.7, h * 0.3);
    outlinedStroke(cr, ink, 16, metal, 10);
    roundRect(cr, w * 0.62, h * 0.2, w * 0.3, h * 0.14, 6);
    fillStroke(cr, colour("greydark"));
    // Handle towards the head.
    cairo_move_to(cr, w * 0.7, h * 0.27);
    cairo_line_to(cr, w * 0.35, h * 0.45);
    outlinedStroke(cr, ink, 30, metal, 22);
    // Head, facing down-left.
    cairo_save(cr);
    cairo_translate(cr, w * 0.3, h * 0.5);
    cairo_rotate(cr, 0.5);
    ellipse(cr, 0, 0, w * 0.24, h * 0.12);
    fillStroke(cr, metal);
    for (int i = -2; i <= 2; ++i) {
        ellipse(cr, i * w * 0.07, h * 0.05, 4, 4);
        setColour(cr, colour("bluedark"));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    return true;
}

// The shower head held in the hand: grip at the lower left, head at the upper right facing down.
bool showerHeld(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba metal = hex(0xcfd8e0);
    cairo_move_to(cr, w * 0.08, h * 0.75);
    cairo_line_to(cr, w * 0.66, h * 0.26);
    outlinedStroke(cr, ink, 34, metal, 26);
    gloss(cr, w * 0.1, h * 0.5, w * 0.3, h * 0.1, 5, 0.4);
    ellipse(cr, w * 0.74, h * 0.2, w * 0.2, h * 0.11);
    fillStroke(cr, metal);
    for (int i = -2; i <= 2; ++i) {
        ellipse(cr, w * 0.74 + i * w * 0.06, h * 0.24, 4, 3);
        setColour(cr, colour("bluedark"));
        cairo_fill(cr);
    }
    return true;
}

// Water spilling over the rim at both ends of the tub and running down to the floor.
bool overflow(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba water = withAlpha(colour("water"), 0.85);
    for (double x : {w * 0.06, w * 0.3, w * 0.62, w * 0.9}) {
        cairo_move_to(cr, x - 24, h * 0.1);
        cairo_curve_to(cr, x - 30, h * 0.5, x - 10, h * 0.8, x - 16, h);
        cairo_line_to(cr, x + 16, h);
        cairo_curve_to(cr, x + 10, h * 0.8, x + 30, h * 0.5, x + 24, h * 0.1);
        cairo_close_path(cr);
        fillStroke(cr, water, kLine * 0.8, colour("bluedark"));
        cairo_move_to(cr, x - 6, h * 0.2);
        cairo_line_to(cr, x - 4, h * 0.7);
        strokeOnly(cr, withAlpha(colour("white"), 0.9), 4);
    }
    return true;
}

// The puddle on the floor: blue blobs with shine.
bool puddle(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, w * 0.05, h * 0.5);
    cairo_curve_to(cr, w * 0.0, h * 0.1, w * 0.3, h * 0.05, w * 0.45, h * 0.18);
    cairo_curve_to(cr, w * 0.6, h * 0.0, w * 1.0, h * 0.1, w * 0.96, h * 0.45);
    cairo_curve_to(cr, w * 1.0, h * 0.9, w * 0.7, h * 0.98, w * 0.5, h * 0.85);
    cairo_curve_to(cr, w * 0.3, h * 1.0, w * 0.0, h * 0.9, w * 0.05, h * 0.5);
    cairo_close_path(cr);
    fillStroke(cr, withAlpha(colour("water"), 0.85), kLine, colour("bluedark"));
    for (double x : {0.2, 0.5, 0.8}) {
        ellipse(cr, w * x, h * 0.4, w * 0.05, h * 0.08);
        setColour(cr, withAlpha(colour("white"), 0.8));
        cairo_fill(cr);
    }
    return true;
}

// ----- tools ---------------------------------------------------------------------------------

// A mop: a wooden stick from the upper right to a blue mop head at the bottom.
bool mop(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, w * 0.9, h * 0.04);
    cairo_line_to(cr, w * 0.55, h * 0.72);
    outlinedStroke(cr, ink, 22, colour("wood"), 14);
    roundRect(cr, w * 0.3, h * 0.68, w * 0.5, h * 0.1, 8);
    fillStroke(cr, colour("greydark"));
    for (int i = 0; i < 7; ++i) {
        const double x = w * (0.32 + i * 0.075);
        cairo_move_to(cr, x, h * 0.76);
        cairo_curve_to(cr, x - 8, h * 0.85, x + 6, h * 0.9, x - 4, h * 0.97);
    }
    outlinedStroke(cr, ink, 16, colour("blue"), 9);
    return true;
}

// A bottle: {"color", "cap", "icon", "kind": "pump" | "squeeze", "tilt" (degrees), "pour"}.
// With "pour" the nozzle points up-left at the centre of the picture and drops fall from it.
bool bottle(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba body = colourParam(p, "color", "pink");
    const Rgba cap = colourParam(p, "cap", "white");
    const bool pump = getString(p, "kind", "squeeze") == "pump";
    const bool pour = getBool(p, "pour", false);
    const double tilt = getNumber(p, "tilt", 0) * M_PI / 180;
    // Bottle in a local frame: width bw, height bh, nozzle at (0, -bh/2 - neck).
    const double s = pour ? std::min(w, h) * 0.62 : std::min(w / 0.75, h) * 0.9;
    const double bw = s * 0.55, bh = s * 0.62;
    cairo_save(cr);
    if (pour) {
        // Nozzle at the centre; the body trails towards the lower right, where the finger is.
        cairo_translate(cr, w * 0.5, h * 0.5);
        cairo_rotate(cr, tilt);
        cairo_translate(cr, 0, bh * 0.5 + s * 0.22);
    } else {
        cairo_translate(cr, w * 0.5, h * 0.5 + s * 0.1);
        cairo_rotate(cr, tilt);
    }
    // Cap / pump.
    if (pump) {
        roundRect(cr, -bw * 0.15, -bh * 0.5 - s * 0.2, bw * 0.3, s * 0.22, 5);
        fillStroke(cr, cap);
        roundRect(cr, -bw * 0.15, -bh * 0.5 - s * 0.25, bw * 0.55, s * 0.08, 4);
        fillStroke(cr, cap);
    } else {
        roundRect(cr, -bw * 0.22, -bh * 0.5 - s * 0.16, bw * 0.44, s * 0.18, 6);
        fillStroke(cr, cap);
        roundRect(cr, -bw * 0.08, -bh * 0.5 - s * 0.22, bw * 0.16, s * 0.08, 3);
        fillStroke(cr, cap);
    }
    roundRect(cr, -bw / 2, -bh / 2, bw, bh, bw * 0.3);
    fillStroke(cr, body);
    gloss(cr, -bw / 2, -bh / 2, bw, bh, bw * 0.3, 0.4);
    roundRect(cr, -bw * 0.36, -bh * 0.2, bw * 0.72, bh * 0.45, 8);
    fillStroke(cr, colour("white"), kLine * 0.7);
    const std::string icon = getString(p, "icon", "");
    if (icon == "bubbles") {
        bubble(cr, -bw * 0.12, bh * 0.0, bw * 0.13);
        bubble(cr, bw * 0.14, bh * 0.08, bw * 0.09);
        bubble(cr, bw * 0.05, -bh * 0.1, bw * 0.07);
    } else if (icon == "drop") {
        cairo_move_to(cr, 0, -bh * 0.14);
        cairo_curve_to(cr, bw * 0.2, bh * 0.05, bw * 0.16, bh * 0.18, 0, bh * 0.18);
        cairo_curve_to(cr, -bw * 0.16, bh * 0.18, -bw * 0.2, bh * 0.05, 0, -bh * 0.14);
        fillStroke(cr, colour("water"), kLine * 0.7);
    } else if (icon == "hair") {
        ellipse(cr, 0, bh * 0.05, bw * 0.2, bw * 0.2);
        fillStroke(cr, colour("skin"), kLine * 0.7);
        cairo_arc(cr, 0, bh * 0.05, bw * 0.2, M_PI, 2 * M_PI);
        fillStroke(cr, hex(0x9a5b3a), kLine * 0.7);
    }
    cairo_restore(cr);
    if (pour) {
        // Drops or foam coming out of the nozzle.
        for (int i = 0; i < 3; ++i) {
            const double x = w * (0.36 - i * 0.08), y = h * (0.4 - i * 0.1);
            if (getString(p, "icon", "") == "drop") {
                ellipse(cr, x, y, 7, 9);
                fillStroke(cr, colour("water"), kLine * 0.6);
            } else {
                bubble(cr, x, y, 9 - i * 1.5);
            }
        }
    }
    return true;
}

// A folded striped towel.
bool towel(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba col = colourParam(p, "color", "yellow");
    roundRect(cr, w * 0.06, h * 0.3, w * 0.88, h * 0.6, 18);
    fillStroke(cr, darker(col, 0.08));
    roundRect(cr, w * 0.06, h * 0.1, w * 0.88, h * 0.5, 18);
    fillStroke(cr, col);
    for (double y : {0.2, 0.45}) {
        cairo_move_to(cr, w * 0.06 + 6, h * y);
        cairo_line_to(cr, w * 0.94 - 6, h * y);
    }
    strokeOnly(cr, colour("white"), 8);
    for (double x = w * 0.14; x < w * 0.9; x += w * 0.1) {
        cairo_move_to(cr, x, h * 0.9);
        cairo_line_to(cr, x, h * 0.98);
    }
    strokeOnly(cr, ink, 3);
    return true;
}

// A toy: {"kind": "duck" | "boat" | "fish" | "ball"}.
bool toy(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const std::string kind = getString(p, "kind", "duck");
    if (kind == "duck") {
        ellipse(cr, w * 0.45, h * 0.68, w * 0.38, h * 0.24);
        fillStroke(cr, colour("yellow"));
        cairo_move_to(cr, w * 0.1, h * 0.55);
        cairo_line_to(cr, w * 0.04, h * 0.4);
        cairo_line_to(cr, w * 0.2, h * 0.5);
        fillStroke(cr, colour("yellow"));
        ellipse(cr, w * 0.64, h * 0.36, w * 0.2, h * 0.2);
        fillStroke(cr, colour("yellow"));
        cairo_move_to(cr, w * 0.8, h * 0.38);
        cairo_line_to(cr, w * 0.98, h * 0.42);
        cairo_line_to(cr, w * 0.8, h * 0.48);
        cairo_close_path(cr);
        fillStroke(cr, colour("orange"));
        ellipse(cr, w * 0.68, h * 0.32, w * 0.04, w * 0.05);
        setColour(cr, ink);
        cairo_fill(cr);
        cairo_move_to(cr, w * 0.3, h * 0.62);
        cairo_curve_to(cr, w * 0.4, h * 0.78, w * 0.55, h * 0.75, w * 0.6, h * 0.62);
        strokeOnly(cr, colour("gold"), 5);
    } else if (kind == "boat") {
        cairo_move_to(cr, w * 0.05, h * 0.6);
        cairo_line_to(cr, w * 0.95, h * 0.6);
        cairo_line_to(cr, w * 0.78, h * 0.9);
        cairo_line_to(cr, w * 0.22, h * 0.9);
        cairo_close_path(cr);
        fillStroke(cr, colour("red"));
        cairo_move_to(cr, w * 0.5, h * 0.6);
        cairo_line_to(cr, w * 0.5, h * 0.06);
        strokeOnly(cr, ink, 6);
        cairo_move_to(cr, w * 0.53, h * 0.1);
        cairo_line_to(cr, w * 0.86, h * 0.5);
        cairo_line_to(cr, w * 0.53, h * 0.5);
        cairo_close_path(cr);
        fillStroke(cr, colour("white"));
        cairo_move_to(cr, w * 0.47, h * 0.16);
        cairo_line_to(cr, w * 0.2, h * 0.5);
        cairo_line_to(cr, w * 0.47, h * 0.5);
        cairo_close_path(cr);
        fillStroke(cr, colour("blue"));
    } else if (kind == "fish") {
        cairo_move_to(cr, w * 0.72, h * 0.5);
        cairo_line_to(cr, w * 0.96, h * 0.28);
        cairo_line_to(cr, w * 0.96, h * 0.72);
        cairo_close_path(cr);
        fillStroke(cr, colour("orange"));
        ellipse(cr, w * 0.44, h * 0.5, w * 0.36, h * 0.28);
        fillStroke(cr, colour("orange"));
        for (double x : {0.4, 0.55}) {
            cairo_move_to(cr, w * x, h * 0.26);
            cairo_curve_to(cr, w * (x - 0.06), h * 0.4, w * (x - 0.06), h * 0.6, w * x, h * 0.74);
        }
        strokeOnly(cr, colour("white"), 6);
        ellipse(cr, w * 0.22, h * 0.44, w * 0.05, w * 0.05);
        setColour(cr, ink);
        cairo_fill(cr);
    } else {
        const double r = std::min(w, h) * 0.42;
        const double cx = w / 2, cy = h / 2;
        const char* cols[] = {"red", "yellow", "blue", "green", "white", "orange"};
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, r, i * M_PI / 3, (i + 1) * M_PI / 3);
            cairo_close_path(cr);
            setColour(cr, colour(cols[i]));
            cairo_fill(cr);
        }
        ellipse(cr, cx, cy, r, r);
        strokeOnly(cr, ink, kLine);
        gloss(cr, cx - r * 0.7, cy - r * 0.9, r * 1.4, r * 0.8, r * 0.4, 0.4);
    }
    return true;
}

// ----- babies, drops, robes ------------------------------------------------------------------

// The same proportions as the game's baby pictures, so bath pictures lie exactly over them.
struct BabyFrame {
    double cx, headY, headR;
};
BabyFrame babyFrame(double w, double h) {
    return {w / 2, h * 0.33, w * 0.36};
}

void paintPicture(cairo_t* cr, const std::vector<uint8_t>& png) {
    struct Reader {
        const std::vector<uint8_t>* data;
        size_t at;
    } reader{&png, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length) -> cairo_status_t {
            auto* r = static_cast<Reader*>(closure);
            if (r->at + length > r->data->size()) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(out, r->data->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

// A baby ready for the bath: the game's baby with bare arms and tummy and a nappy
// {"gender"}.
bool bathBaby(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    rapidjson::Document entry;
    entry.SetObject();
    auto& a = entry.GetAllocator();
    rapidjson::Value size(rapidjson::kArrayType);
    size.PushBack(c.width(), a).PushBack(c.height(), a);
    entry.AddMember("file", "bath_baby.png", a);
    entry.AddMember("size", size, a);
    entry.AddMember("recipe", "baby", a);
    entry.AddMember("gender", rapidjson::Value(getString(p, "gender", "nv").c_str(), a), a);
    std::vector<uint8_t> png;
    if (!renderPicture(entry, png)) return false;
    paintPicture(cr, png);
    const BabyFrame g = babyFrame(w, h);
    const Rgba skin = colour("skin");
    const double bodyTop = g.headY + g.headR * 0.85;
    // Bare arms over the sleeves.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, g.cx + side * w * 0.2, bodyTop + h * 0.06);
        cairo_curve_to(cr, g.cx + side * w * 0.36, bodyTop + h * 0.02, g.cx + side * w * 0.42,
                       bodyTop + h * 0.1, g.cx + side * w * 0.44, bodyTop + h * 0.17);
        outlinedStroke(cr, ink, w * 0.11 + 2 * kLine, skin, w * 0.11);
        ellipse(cr, g.cx + side * w * 0.44, bodyTop + h * 0.2, w * 0.065, w * 0.065);
        fillStroke(cr, skin);
    }
    // Tummy.
    cairo_move_to(cr, g.cx - w * 0.2, bodyTop);
    cairo_line_to(cr, g.cx + w * 0.2, bodyTop);
    cairo_curve_to(cr, g.cx + w * 0.3, h * 0.7, g.cx + w * 0.34, h * 0.86, g.cx + w * 0.3,
                   h * 0.92);
    cairo_line_to(cr, g.cx - w * 0.3, h * 0.92);
    cairo_curve_to(cr, g.cx - w * 0.34, h * 0.86, g.cx - w * 0.3, h * 0.7, g.cx - w * 0.2, bodyTop);
    cairo_close_path(cr);
    fillStroke(cr, skin);
    ellipse(cr, g.cx, h * 0.7, 5, 4);
    fillStroke(cr, darker(skin, 0.15), 2);
    // Nappy.
    cairo_move_to(cr, g.cx - w * 0.31, h * 0.78);
    cairo_curve_to(cr, g.cx - w * 0.1, h * 0.8, g.cx + w * 0.1, h * 0.8, g.cx + w * 0.31, h * 0.78);
    cairo_curve_to(cr, g.cx + w * 0.34, h * 0.9, g.cx + w * 0.3, h * 0.93, g.cx + w * 0.28,
                   h * 0.93);
    cairo_line_to(cr, g.cx - w * 0.28, h * 0.93);
    cairo_curve_to(cr, g.cx - w * 0.3, h * 0.93, g.cx - w * 0.34, h * 0.9, g.cx - w * 0.31,
                   h * 0.78);
    cairo_close_path(cr);
    fillStroke(cr, colour("white"));
    return true;
}

// Water drops all over a freshly bathed baby (a picture the size of the baby picture).
bool drops(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double pts[][2] = {{0.3, 0.12}, {0.66, 0.16}, {0.2, 0.32},  {0.82, 0.34},
                             {0.5, 0.6},  {0.34, 0.7},  {0.68, 0.72}, {0.12, 0.6},
                             {0.88, 0.6}, {0.42, 0.86}, {0.6, 0.88},  {0.5, 0.05}};
    for (const auto& pt : pts) {
        const double x = pt[0] * w, y = pt[1] * h, r = w * 0.035;
        cairo_move_to(cr, x, y - r * 2);
        cairo_curve_to(cr, x + r * 1.2, y - r * 0.2, x + r, y + r, x, y + r);
        cairo_curve_to(cr, x - r, y + r, x - r * 1.2, y - r * 0.2, x, y - r * 2);
        fillStroke(cr, withAlpha(colour("water"), 0.95), 3, colour("bluedark"));
        ellipse(cr, x - r * 0.3, y - r * 0.2, r * 0.25, r * 0.35);
        setColour(cr, colour("white"));
        cairo_fill(cr);
    }
    return true;
}

void robePattern(cairo_t* cr, const std::string& pattern, double x0, double y0, double x1,
                 double y1) {
    for (double y = y0 + 20; y < y1; y += 34) {
        for (double x = x0 + 14 + (static_cast<int>(y) % 2) * 10; x < x1; x += 40) {
            if (pattern == "hearts") {
                heartPath(cr, x, y, 18);
                fillStroke(cr, colour("red"), 2);
            } else if (pattern == "stars") {
                starPath(cr, x, y, 10, 4.5, 5);
                fillStroke(cr, colour("yellow"), 2);
            } else if (pattern == "dots") {
                ellipse(cr, x, y, 6, 6);
                setColour(cr, colour("white"));
                cairo_fill(cr);
            } else {
                cairo_move_to(cr, x0, y);
                cairo_line_to(cr, x1, y);
                strokeOnly(cr, withAlpha(colour("white"), 0.9), 7);
                break;
            }
        }
    }
}

// A bathrobe, cut to the robe itself (sleeves, body, collar and belt), so any screen can lay it
// over a baby's body: {"color", "pattern": hearts | stars | dots | stripes}.
bool robe(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba col = colourParam(p, "color", "pink");
    const std::string pattern = getString(p, "pattern", "hearts");
    const double sleeve = w * 0.17;
    // Sleeves, from the shoulders down to the wrists.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, w / 2 + side * w * 0.22, h * 0.14);
        cairo_curve_to(cr, w / 2 + side * w * 0.36, h * 0.1, w / 2 + side * w * 0.41, h * 0.3,
                       w / 2 + side * (w / 2 - sleeve / 2 - kLine), h * 0.62);
        outlinedStroke(cr, ink, sleeve + 2 * kLine, col, sleeve);
        ellipse(cr, w / 2 + side * (w / 2 - sleeve / 2 - kLine), h * 0.66, sleeve * 0.45,
                sleeve * 0.3);
        fillStroke(cr, lighter(col, 0.4), kLine * 0.7);
    }
    // Body, wider at the hem.
    auto bodyPath = [&] {
        cairo_move_to(cr, w * 0.28, h * 0.06);
        cairo_line_to(cr, w * 0.72, h * 0.06);
        cairo_curve_to(cr, w * 0.78, h * 0.4, w * 0.82, h * 0.8, w * 0.8, h * 0.96);
        cairo_line_to(cr, w * 0.2, h * 0.96);
        cairo_curve_to(cr, w * 0.18, h * 0.8, w * 0.22, h * 0.4, w * 0.28, h * 0.06);
        cairo_close_path(cr);
    };
    bodyPath();
    fillStroke(cr, col);
    cairo_save(cr);
    bodyPath();
    cairo_clip(cr);
    robePattern(cr, pattern, w * 0.18, h * 0.06, w * 0.82, h * 0.96);
    cairo_restore(cr);
    bodyPath();
    strokeOnly(cr, ink, kLine);
    // The collar crossing over, a hood folded behind the neck, the belt with its bow.
    ellipse(cr, w / 2, h * 0.06, w * 0.2, h * 0.07);
    fillStroke(cr, lighter(col, 0.4), kLine * 0.8);
    cairo_move_to(cr, w * 0.36, h * 0.07);
    cairo_line_to(cr, w * 0.56, h * 0.6);
    cairo_move_to(cr, w * 0.64, h * 0.07);
    cairo_line_to(cr, w * 0.48, h * 0.5);
    outlinedStroke(cr, ink, 14, colour("white"), 8);
    roundRect(cr, w * 0.21, h * 0.56, w * 0.58, h * 0.09, 6);
    fillStroke(cr, colour("white"), kLine * 0.8);
    for (int side : {-1, 1}) {
        ellipse(cr, w / 2 + side * w * 0.07, h * 0.605, w * 0.07, h * 0.05);
        fillStroke(cr, colour("white"), kLine * 0.8);
    }
    return true;
}

// A bathrobe on a hanger, for the tool panel and the chooser: {"color", "pattern"}.
bool robeHanger(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba col = colourParam(p, "color", "pink");
    const std::string pattern = getString(p, "pattern", "hearts");
    cairo_arc(cr, w * 0.5, h * 0.1, w * 0.06, M_PI, 2.2 * M_PI);
    strokeOnly(cr, ink, 5);
    cairo_move_to(cr, w * 0.14, h * 0.28);
    cairo_line_to(cr, w * 0.5, h * 0.14);
    cairo_line_to(cr, w * 0.86, h * 0.28);
    outlinedStroke(cr, ink, 12, colour("wood"), 6);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, w * 0.5 + side * w * 0.26, h * 0.28);
        cairo_line_to(cr, w * 0.5 + side * w * 0.44, h * 0.62);
        outlinedStroke(cr, ink, w * 0.16 + 2 * kLine, col, w * 0.16);
    }
    cairo_move_to(cr, w * 0.24, h * 0.26);
    cairo_line_to(cr, w * 0.76, h * 0.26);
    cairo_line_to(cr, w * 0.84, h * 0.94);
    cairo_line_to(cr, w * 0.16, h * 0.94);
    cairo_close_path(cr);
    fillStroke(cr, col);
    cairo_save(cr);
    cairo_move_to(cr, w * 0.24, h * 0.26);
    cairo_line_to(cr, w * 0.76, h * 0.26);
    cairo_line_to(cr, w * 0.84, h * 0.94);
    cairo_line_to(cr, w * 0.16, h * 0.94);
    cairo_close_path(cr);
    cairo_clip(cr);
    robePattern(cr, pattern, w * 0.16, h * 0.26, w * 0.84, h * 0.94);
    cairo_restore(cr);
    roundRect(cr, w * 0.18, h * 0.6, w * 0.64, h * 0.07, 5);
    fillStroke(cr, colour("white"), 3);
    return true;
}

// The drying progress bar: its frame with a sun and a towel, and the bar that fills.
bool progressFrame(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    fillStroke(cr, colour("white"));
    roundRect(cr, h * 0.9, h * 0.25, w - h * 1.8, h * 0.5, h * 0.25);
    fillStroke(cr, hex(0xe6e6ee), 3);
    ellipse(cr, h * 0.5, h * 0.5, h * 0.3, h * 0.3);
    fillStroke(cr, colour("water"), 3);
    starPath(cr, w - h * 0.5, h * 0.5, h * 0.34, h * 0.15, 5);
    fillStroke(cr, colour("yellow"), 3);
    return true;
}

bool progressBar(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, 0, 0, w, h, h / 2);
    setColour(cr, colour("green"));
    cairo_fill(cr);
    gloss(cr, 0, 0, w, h, h / 2, 0.45);
    return true;
}

// Particle textures: a soap bubble ring and a water drop, white so the colours tint them.
bool bubbleTexture(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0;
    ellipse(cr, r, r, r * 0.86, r * 0.86);
    setColour(cr, {1, 1, 1, 0.25});
    cairo_fill_preserve(cr);
    setColour(cr, {1, 1, 1, 0.95});
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
    ellipse(cr, r * 0.65, r * 0.62, r * 0.2, r * 0.14);
    setColour(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    return true;
}

bool dropTexture(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, w / 2, h * 0.05);
    cairo_curve_to(cr, w * 0.9, h * 0.55, w * 0.85, h * 0.95, w / 2, h * 0.95);
    cairo_curve_to(cr, w * 0.15, h * 0.95, w * 0.1, h * 0.55, w / 2, h * 0.05);
    setColour(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    return true;
}

// One big soap bubble floating in the air.
bool soapBubble(Canvas& c, const Value&) {
    bubble(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 4, 0.6);
    return true;
}

// A round fluffy bath mat under the tool of the step.
bool bathMat(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    ellipse(cr, w / 2, h / 2, w / 2 - 6, h * 0.32);
    fillStroke(cr, colour("mint"));
    ellipse(cr, w / 2, h / 2, w / 2 - 24, h * 0.24);
    strokeOnly(cr, colour("white"), 6);
    return true;
}

// The choosers' panel: a rounded white board with a blue border and a few bubbles.
bool chooserPanel(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, 6, 10, w - 12, h - 16, 30);
    setColour(cr, {0, 0, 0, 0.18});
    cairo_fill(cr);
    roundRect(cr, 6, 4, w - 12, h - 16, 30);
    fillStroke(cr, colour("white"), kLine * 1.5);
    roundRect(cr, 18, 16, w - 36, h - 40, 22);
    strokeOnly(cr, colour("sky"), 6);
    bubble(cr, w * 0.2, h * 0.04 + 16, 10);
    bubble(cr, w * 0.85, h * 0.96 - 26, 12);
    return true;
}

const RecipeRegistrar kRecipes[] = {
    {"bathe_bathroom", bathroom},
    {"bathe_bathfloor", bathFloor},
    {"bathe_tubback", tubBack},
    {"bathe_tubfront", tubFront},
    {"bathe_tubwater", tubWater},
    {"bathe_foamband", foamBand},
    {"bathe_foamcluster", foamCluster},
    {"bathe_faucet", faucet},
    {"bathe_showerwall", showerWall},
    {"bathe_showerheld", showerHeld},
    {"bathe_overflow", overflow},
    {"bathe_puddle", puddle},
    {"bathe_mop", mop},
    {"bathe_bottle", bottle},
    {"bathe_towel", towel},
    {"bathe_toy", toy},
    {"bathe_bathbaby", bathBaby},
    {"bathe_drops", drops},
    {"bathe_robe", robe},
    {"bathe_robehanger", robeHanger},
    {"bathe_progressframe", progressFrame},
    {"bathe_progressbar", progressBar},
    {"bathe_bubbletexture", bubbleTexture},
    {"bathe_droptexture", dropTexture},
    {"bathe_bathmat", bathMat},
    {"bathe_soapbubble", soapBubble},
    {"bathe_chooserpanel", chooserPanel},
};

}  // namespace

}  // namespace artgen
