// The clothes-making scene's tools and machine: chalk, scissors (open and closed), needle,
// thread spool, the sewing machine and its bed.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Json.h"
#include "Recipes.h"

namespace artgen::makeclothes {
namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

// The point {"tip": [fx, fy]} (fractions of the picture, y down) where the working end of a held
// tool is drawn; the default when the key is missing.
void tipOf(const Canvas& c, const Value& p, double fx, double fy, double& x, double& y) {
    const auto tip = getNumbers(p, "tip");
    x = (tip.size() == 2 ? tip[0] : fx) * c.width();
    y = (tip.size() == 2 ? tip[1] : fy) * c.height();
}

// A stick of tailor's chalk, its point at the tip, lying towards the lower right.
bool chalk(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    double tx, ty;
    tipOf(c, p, 0.12, 0.12, tx, ty);
    const double len = std::hypot(c.width() - tx, c.height() - ty) * 0.92;
    const double thick = c.width() * 0.2;
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, std::atan2(c.height() - ty, c.width() - tx));
    // Body along +x from the point.
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, thick * 0.9, -thick / 2);
    cairo_line_to(cr, len - 6, -thick / 2);
    cairo_line_to(cr, len - 6, thick / 2);
    cairo_line_to(cr, thick * 0.9, thick / 2);
    cairo_close_path(cr);
    fillStroke(cr, colour("white"));
    // A blue paper wrapper on the back half.
    roundRect(cr, len * 0.5, -thick / 2 - 3, len * 0.5 - 4, thick + 6, 6);
    fillStroke(cr, colour("bluedark"));
    for (double x = len * 0.56; x < len - 8; x += 14) {
        cairo_move_to(cr, x, -thick / 2);
        cairo_line_to(cr, x + 6, thick / 2);
    }
    strokeOnly(cr, colour("blue"), 3);
    ellipse(cr, 6, 0, 4, 4);
    setColour(cr, colour("white"));
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

// Scissors with the blade points at the tip, the handles towards the lower right:
// {"open": bool}.
bool scissors(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    double tx, ty;
    tipOf(c, p, 0.08, 0.08, tx, ty);
    const bool open = getBool(p, "open", true);
    const double spread = open ? 0.3 : 0.05;
    // Short enough that the open handle loops stay inside the picture.
    const double len = std::hypot(c.width() - tx, c.height() - ty) * (open ? 0.78 : 0.86);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, std::atan2(c.height() - ty, c.width() - tx));
    const double pivot = len * 0.5;
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, pivot, 0);
        cairo_rotate(cr, side * spread);
        // Blade: from the pivot back to the point (towards -x).
        cairo_move_to(cr, 6, side * -6);
        cairo_line_to(cr, -pivot + 4, side * 2);
        cairo_line_to(cr, -pivot * 0.6, side * 12);
        cairo_line_to(cr, 6, side * 8);
        cairo_close_path(cr);
        fillStroke(cr, colour("grey"));
        cairo_move_to(cr, -pivot * 0.7, side * 4);
        cairo_line_to(cr, 0, side * 2);
        strokeOnly(cr, {1, 1, 1, 0.8}, 2);
        // Handle loop.
        const double hx = len * 0.33, hy = side * len * 0.1;
        cairo_move_to(cr, 4, side * 6);
        cairo_line_to(cr, hx - len * 0.1, hy);
        strokeOnly(cr, ink, len * 0.06 + 2 * kLine);
        cairo_move_to(cr, 4, side * 6);
        cairo_line_to(cr, hx - len * 0.1, hy);
        strokeOnly(cr, colour("red"), len * 0.06);
        ellipse(cr, hx, hy, len * 0.12, len * 0.09);
        cairo_new_sub_path(cr);
        ellipse(cr, hx, hy, len * 0.07, len * 0.045);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillStroke(cr, colour("red"));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
    }
    ellipse(cr, pivot, 0, 6, 6);
    fillStroke(cr, colour("yellow"), 3);
    cairo_restore(cr);
    return true;
}

// A sewing needle with its eye at the top: {"angle"} degrees from upright (0: point down),
// {"thread": colour} a thread through the eye.
bool needle(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double angle = getNumber(p, "angle", 0) * M_PI / 180;
    const double ca = std::abs(std::cos(angle)), sa = std::abs(std::sin(angle));
    const double t = std::max(8.0, std::min(w, h) * 0.22);
    // The longest needle that fits the picture at that angle.
    double len = (h * 0.94 - t * sa) / std::max(ca, 1e-3);
    if (sa > 1e-3) len = std::min(len, (w * 0.94 - t * ca) / sa);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -angle);
    const double top = -len / 2, bottom = len / 2;
    cairo_move_to(cr, 0, bottom);
    cairo_line_to(cr, t / 2, bottom - 2 * t);
    cairo_line_to(cr, t / 2, top + t / 2);
    cairo_arc_negative(cr, 0, top + t / 2, t / 2, 0, -M_PI);
    cairo_line_to(cr, -t / 2, bottom - 2 * t);
    cairo_close_path(cr);
    fillStroke(cr, colour("sky"), 3);
    roundRect(cr, -t * 0.17, top + t * 0.35, t * 0.34, t * 1.3, t * 0.15);
    fillStroke(cr, colour("white"), 2);
    cairo_move_to(cr, -t * 0.12, top + t * 2.2);
    cairo_line_to(cr, -t * 0.12, bottom - t * 2.5);
    strokeOnly(cr, {1, 1, 1, 0.9}, 2);
    if (p.IsObject() && p.HasMember("thread")) {
        cairo_move_to(cr, 0, top + t);
        cairo_curve_to(cr, t * 2, top + t * 2, -t * 2, top + len * 0.4, t * 1.2, top + len * 0.6);
        strokeOnly(cr, colourParam(p, "thread", "pinkdark"), 3);
    }
    cairo_restore(cr);
    return true;
}

// A wooden spool of thread: {"color"}.
bool spool(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba thread = colourParam(p, "color", "pinkdark");
    const double rim = h * 0.14;
    roundRect(cr, w * 0.18, rim * 0.8, w * 0.64, h - rim * 1.6, 6);
    fillStroke(cr, thread);
    for (double y = rim * 1.3; y < h - rim; y += std::max(5.0, h * 0.07)) {
        cairo_move_to(cr, w * 0.2, y);
        cairo_line_to(cr, w * 0.8, y + h * 0.03);
    }
    strokeOnly(cr, lighter(thread, 0.4), 2);
    for (double y : {3.0, h - rim - 3}) {
        roundRect(cr, w * 0.06, y, w * 0.88, rim, rim * 0.4);
        fillStroke(cr, colour("wood"), 3);
    }
    // A loose end of thread.
    cairo_move_to(cr, w * 0.8, h * 0.45);
    cairo_curve_to(cr, w * 0.98, h * 0.5, w * 0.86, h * 0.7, w * 0.97, h * 0.8);
    strokeOnly(cr, thread, 3);
    return true;
}

// The sewing machine seen from the front, without its bed: the head with the needle bar on the
// left, the arm across the top and the pillar on the right. Dashed outlines show where the
// needle {"needle": [x, y, w, h]} and the spool {"spool": [x, y, w, h]} go (picture pixels,
// y down).
bool machine(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba body = colour("mint");
    const Rgba trim = colour("teal");
    // Pillar.
    roundRect(cr, w * 0.758, h * 0.143, w * 0.161, h * 0.714, 24);
    fillStroke(cr, body);
    // Arm.
    roundRect(cr, w * 0.177, h * 0.143, w * 0.71, h * 0.286, 34);
    fillStroke(cr, body);
    gloss(cr, w * 0.2, h * 0.15, w * 0.66, h * 0.12, 30, 0.4);
    // Head.
    roundRect(cr, w * 0.177, h * 0.048, w * 0.194, h * 0.404, 22);
    fillStroke(cr, body);
    // A stripe and a hand wheel.
    cairo_rectangle(cr, w * 0.371, h * 0.2, w * 0.387, h * 0.04);
    fillStroke(cr, trim, 3);
    ellipse(cr, w * 0.93, h * 0.27, w * 0.05, h * 0.12);
    fillStroke(cr, colour("grey"));
    ellipse(cr, w * 0.93, h * 0.27, w * 0.016, h * 0.035);
    fillStroke(cr, colour("greydark"), 3);
    // Flowers on the arm so it looks friendly.
    for (double x : {0.47, 0.68}) {
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            ellipse(cr, w * x + std::cos(a) * 11, h * 0.34 + std::sin(a) * 11, 8, 8);
            fillStroke(cr, colour("pink"), 2);
        }
        ellipse(cr, w * x, h * 0.34, 7, 7);
        fillStroke(cr, colour("yellow"), 2);
    }
    // Where the needle and the spool go.
    const double dash[2] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    for (const char* key : {"needle", "spool"}) {
        const auto r = getNumbers(p, key);
        if (r.size() != 4) continue;
        roundRect(cr, r[0], r[1], r[2], r[3], std::min(r[2], r[3]) * 0.3);
        setColour(cr, {1, 1, 1, 0.35});
        cairo_fill_preserve(cr);
        strokeOnly(cr, colour("white"), 4);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    // The spool pin on the arm.
    const auto s = getNumbers(p, "spool");
    if (s.size() == 4) {
        roundRect(cr, s[0] + s[2] / 2 - 4, s[1] - 14, 8, 20, 3);
        fillStroke(cr, colour("grey"), 3);
    }
    return true;
}

// The bed of the sewing machine: a long flat plate with the needle plate and feed teeth at
// {"needleAt"} (x in picture pixels).
bool machineBed(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, 4, h * 0.25, w - 8, h * 0.7, 20);
    fillStroke(cr, colour("teal"));
    roundRect(cr, 10, h * 0.1, w - 20, h * 0.4, 16);
    fillStroke(cr, colour("mint"));
    const double nx = getNumber(p, "needleAt", w * 0.2);
    roundRect(cr, nx - 40, h * 0.14, 80, h * 0.3, 8);
    fillStroke(cr, colour("grey"), 3);
    for (double x = nx - 24; x <= nx + 24; x += 12) {
        roundRect(cr, x - 3, h * 0.2, 6, h * 0.16, 2);
        fillStroke(cr, colour("greydark"), 0);
    }
    return true;
}

const RecipeRegistrar kMcChalk{"mc_chalk", chalk};
const RecipeRegistrar kMcScissors{"mc_scissors", scissors};
const RecipeRegistrar kMcNeedle{"mc_needle", needle};
const RecipeRegistrar kMcSpool{"mc_spool", spool};
const RecipeRegistrar kMcMachine{"mc_machine", machine};
const RecipeRegistrar kMcMachinebed{"mc_machinebed", machineBed};

}  // namespace
}  // namespace artgen::makeclothes
