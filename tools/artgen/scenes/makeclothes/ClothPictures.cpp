// The clothes-making scene's cloth: the sewing room, the cloth and its four cut-off pieces, the
// dotted chalk outline, the marks, the chalk and cut-line strokes, the garment under the sewing
// machine and the dress the baby wears.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Json.h"
#include "Recipes.h"
#include "scenes/makeclothes/ClothShape.h"

namespace artgen::makeclothes {
namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].first, pts[i].second);
        else
            cairo_line_to(cr, pts[i].first, pts[i].second);
    }
    cairo_close_path(cr);
}

std::vector<Pt> mirrored(const std::vector<Pt>& pts) {
    std::vector<Pt> out;
    for (const Pt& p : pts)
        out.push_back({kClothW - p.first, p.second});
    return out;
}

// The region of each piece of the cloth, in cloth pixels.
std::vector<Pt> pieceRegion(const std::string& piece) {
    const std::vector<Pt> upperLeft = {{0, 0},    {260, 0},  {260, 55},  {210, 25},  {150, 40},
                                       {60, 110}, {95, 175}, {160, 150}, {175, 300}, {0, 300}};
    const std::vector<Pt> lowerLeft = {{0, 300},   {175, 300}, {80, 560},
                                       {260, 560}, {260, 600}, {0, 600}};
    if (piece == "ul") return upperLeft;
    if (piece == "ur") return mirrored(upperLeft);
    if (piece == "ll") return lowerLeft;
    if (piece == "lr") return mirrored(lowerLeft);
    return dressOutline();
}

// Lilac cotton with white polka dots and a fine weave, over the whole canvas (clip first).
void fabric(cairo_t* cr, double w, double h, double dotStep) {
    setColour(cr, colour("purple"));
    cairo_paint(cr);
    for (double y = 0; y < h; y += 6) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    setColour(cr, {1, 1, 1, 0.08});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    int row = 0;
    for (double y = dotStep / 2; y < h + dotStep; y += dotStep * 0.87, ++row) {
        for (double x = (row % 2) * dotStep / 2; x < w + dotStep; x += dotStep) {
            ellipse(cr, x, y, dotStep * 0.12, dotStep * 0.12);
            setColour(cr, lighter(colour("purple"), 0.45));
            cairo_fill(cr);
        }
    }
}

// The scaled dress outline inside a box (x, y, w, h); `bodice` widens the body between the
// armpits and the waist (1: as cut).
std::vector<Pt> dressIn(double x, double y, double w, double h, double bodice = 1) {
    std::vector<Pt> out;
    for (Pt p : dressOutline()) {
        if (p.second >= 140 && p.second <= 320 && p.first > 120 && p.first < 400)
            p.first = kMidX + (p.first - kMidX) * bodice;
        out.push_back(
            {x + (p.first - kDressLeft) / kDressW * w, y + (p.second - kDressTop) / kDressH * h});
    }
    return out;
}

// A ruffle along the hem and a little collar, for a finished dress in a box (x, y, w, h).
void dressTrim(cairo_t* cr, double x, double y, double w, double h, double line,
               double bodice = 1) {
    const double sx = w / kDressW, sy = h / kDressH;
    auto at = [&](double px, double py) {
        return Pt{x + (px - kDressLeft) * sx, y + (py - kDressTop) * sy};
    };
    // Collar: two round flaps at the neckline.
    for (int side : {-1, 1}) {
        const Pt c = at(260 + side * 28, 48);
        ellipse(cr, c.first, c.second, 30 * sx, 20 * sy);
        fillStroke(cr, colour("white"), line);
    }
    // Waist ribbon.
    const Pt wl = at(kMidX - 88 * bodice, 290), wr = at(kMidX + 88 * bodice, 290);
    roundRect(cr, wl.first, wl.second, wr.first - wl.first, 22 * sy, 8 * sy);
    fillStroke(cr, colour("pinkdark"), line);
}

// {"piece": "dress" | "ul" | "ur" | "ll" | "lr"}: one piece of the cloth, at the place it has in
// the whole cloth, so the five pictures laid over each other make one rectangle of fabric. The
// edges between pieces are not drawn: the cloth looks whole until a piece slides away.
bool cloth(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const std::string piece = getString(p, "piece", "dress");
    const double sx = c.width() / kClothW, sy = c.height() / kClothH;
    // The whole cloth first, then only this piece of it.
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width(), c.height());
    cairo_t* wc = cairo_create(whole);
    cairo_scale(wc, sx, sy);
    fabric(wc, kClothW, kClothH, 40);
    cairo_rectangle(wc, 2, 2, kClothW - 4, kClothH - 4);
    strokeOnly(wc, ink, kLine);
    if (piece == "dress") {
        // A darker edge just inside the outline, so the cut garment has a clean border.
        cairo_save(wc);
        polygon(wc, dressOutline());
        cairo_clip(wc);
        polygon(wc, dressOutline());
        strokeOnly(wc, darker(colour("purple"), 0.35), 6);
        cairo_restore(wc);
    }
    cairo_destroy(wc);
    cairo_set_source_surface(cr, whole, 0, 0);
    cairo_scale(cr, sx, sy);
    polygon(cr, pieceRegion(piece));
    cairo_fill_preserve(cr);
    // A hair beyond its edge, so neighbouring pieces overlap and no seam shows between them.
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_surface_destroy(whole);
    return true;
}

// The dotted chalk outline of the dress, over the cloth (same size as the cloth).
bool chalkOutline(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    cairo_scale(cr, c.width() / kClothW, c.height() / kClothH);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double dash[2] = {10, 12};
    cairo_set_dash(cr, dash, 2, 0);
    polygon(cr, dressOutline());
    strokeOnly(cr, ink, 10);
    polygon(cr, dressOutline());
    strokeOnly(cr, colour("white"), 6);
    cairo_set_dash(cr, nullptr, 0, 0);
    return true;
}

// A mark to reach: {"state": 1} a white ring (still to reach), 2 a gold star (reached).
bool mark(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double r = std::min(w, h) / 2 - 2;
    if (getInt(p, "state", 1) == 2) {
        starPath(cr, w / 2, h / 2 + r * 0.06, r, r * 0.48, 5);
        fillStroke(cr, colour("yellow"), 3);
    } else {
        ellipse(cr, w / 2, h / 2, r - 1, r - 1);
        fillStroke(cr, colour("white"), 3);
        ellipse(cr, w / 2, h / 2, r * 0.4, r * 0.4);
        fillStroke(cr, colour("pinkdark"), 0);
    }
    return true;
}

// One stroke between two marks, stretched along x by the layout: {"style": "chalk"} a soft
// white chalk line, "cut" a dashed cutting line.
bool stroke(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    if (getString(p, "style", "chalk") == "cut") {
        for (double x = 0; x < w; x += 20) {
            roundRect(cr, x + 2, h * 0.3, 12, h * 0.4, h * 0.15);
            fillStroke(cr, colour("white"), 2);
        }
        return true;
    }
    roundRect(cr, 0, h * 0.15, w, h * 0.7, h * 0.35);
    setColour(cr, {1, 1, 1, 0.95});
    cairo_fill(cr);
    for (double x = 3; x < w; x += 7) {
        ellipse(cr, x, h * (0.3 + 0.4 * std::fmod(x * 0.37, 1.0)), 1.2, 1.2);
        setColour(cr, {0.85, 0.88, 0.95, 1});
        cairo_fill(cr);
    }
    return true;
}

// The cut-out dress lying under the sewing machine, with the seam still to sew drawn as a thin
// dashed line through {"seam": [[x, y], ...]} (picture pixels, y down).
bool garment(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const std::vector<Pt> shape = dressIn(4, 4, w - 8, h - 8);
    cairo_save(cr);
    polygon(cr, shape);
    cairo_clip(cr);
    fabric(cr, w, h, 32);
    cairo_restore(cr);
    polygon(cr, shape);
    strokeOnly(cr, ink, kLine);
    dressTrim(cr, 4, 4, w - 8, h - 8, 3);
    std::vector<Pt> seam;
    if (p.IsObject() && p.HasMember("seam") && p["seam"].IsArray())
        for (const auto& pt : p["seam"].GetArray())
            if (pt.IsArray() && pt.Size() == 2 && pt[0].IsNumber() && pt[1].IsNumber())
                seam.push_back({pt[0].GetDouble(), pt[1].GetDouble()});
    if (seam.size() >= 2) {
        // Stitches along the seam, which the seam points cover until they are sewn.
        const double dash[2] = {9, 6};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, seam[0].first, seam[0].second);
        for (size_t i = 1; i < seam.size(); ++i)
            cairo_line_to(cr, seam[i].first, seam[i].second);
        strokeOnly(cr, colour("pinkdark"), 4);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    return true;
}

// The finished dress, drawn to lie over the baby picture of the same size (recipe "baby"):
// short sleeves over the shoulders, the skirt flaring over the legs.
bool babyDress(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The baby's body runs from about 0.5 h to 0.92 h; the arms reach 0.44 w to each side.
    const double bx = w * 0.1, by = h * 0.47, bw = w * 0.8, bh = h * 0.47;
    // Wider in the body than the cut cloth, so the baby's own clothes do not show beside it.
    const std::vector<Pt> shape = dressIn(bx, by, bw, bh, 1.6);
    cairo_save(cr);
    polygon(cr, shape);
    cairo_clip(cr);
    fabric(cr, w, h, 22);
    cairo_restore(cr);
    polygon(cr, shape);
    strokeOnly(cr, ink, kLine);
    dressTrim(cr, bx, by, bw, bh, 3, 1.6);
    return true;
}

// The sewing room behind the scene: a pale wall with a shelf of thread spools and a wooden
// cutting table with a measuring tape along its edge.
bool room(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    setColour(cr, colour("cream"));
    cairo_paint(cr);
    for (double x = 0; x < w; x += 64) {
        cairo_rectangle(cr, x, 0, 32, h);
        setColour(cr, {1, 0.85, 0.9, 0.35});
        cairo_fill(cr);
    }
    // Shelf with spools.
    roundRect(cr, w * 0.05, h * 0.16, w * 0.9, 18, 6);
    fillStroke(cr, colour("brown"));
    const char* threads[] = {"red", "yellow", "blue", "green", "pink", "orange", "purple", "teal"};
    for (int i = 0; i < 8; ++i) {
        const double cx = w * 0.1 + i * w * 0.115, top = h * 0.16 - 70;
        roundRect(cr, cx - 26, top, 52, 10, 3);
        fillStroke(cr, colour("wood"), 3);
        roundRect(cr, cx - 20, top + 8, 40, 54, 6);
        fillStroke(cr, colour(threads[i]), 3);
        for (double y = top + 16; y < top + 58; y += 9) {
            cairo_move_to(cr, cx - 18, y);
            cairo_line_to(cr, cx + 18, y + 3);
        }
        strokeOnly(cr, {1, 1, 1, 0.4}, 2);
        roundRect(cr, cx - 26, top + 60, 52, 10, 3);
        fillStroke(cr, colour("wood"), 3);
    }
    // Table.
    const double top = h * 0.3;
    cairo_rectangle(cr, -10, top, w + 20, h - top + 10);
    fillStroke(cr, colour("wood"));
    for (double y = top + 40; y < h; y += 70) {
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y + 12, w * 0.6, y - 12, w, y + 6);
    }
    strokeOnly(cr, darker(colour("wood"), 0.15), 3);
    // Measuring tape along the table's edge.
    cairo_rectangle(cr, -10, top - 6, w + 20, 26);
    fillStroke(cr, colour("yellow"), 3);
    for (double x = 8; x < w; x += 16) {
        cairo_move_to(cr, x, top - 6);
        cairo_line_to(cr, x, top + (static_cast<int>(x) % 80 == 8 ? 14 : 4));
    }
    strokeOnly(cr, ink, 2);
    return true;
}

const RecipeRegistrar kMcCloth{"mc_cloth", cloth};
const RecipeRegistrar kMcChalkoutline{"mc_chalkoutline", chalkOutline};
const RecipeRegistrar kMcMark{"mc_mark", mark};
const RecipeRegistrar kMcStroke{"mc_stroke", stroke};
const RecipeRegistrar kMcGarment{"mc_garment", garment};
const RecipeRegistrar kMcBabydress{"mc_babydress", babyDress};
const RecipeRegistrar kMcRoom{"mc_room", room};

}  // namespace
}  // namespace artgen::makeclothes
