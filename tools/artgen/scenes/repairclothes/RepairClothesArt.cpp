// Pictures of the clothes repair: the sewing room, the girl's dress and the boy's dungarees on
// a hanger, the dirt, the tear, the buttons, the patches, the spray gun, the needle and the
// close-ups of the two pop-up tasks.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Icons.h"
#include "Json.h"
#include "Recipes.h"

namespace artgen {
namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

// A missing gender falls back to "nv" and so gives the girl's picture, while a different value
// gives the boy's. The outfit and the close-up both ask here, so the two agree for the same
// parameters.
bool isGirl(const Value& p) {
    return getString(p, "gender", "nv") == "nv";
}

// Dashed line along the current path, in `c`.
void dashed(cairo_t* cr, Rgba c, double width, double on, double off) {
    // The pattern holds one drawn length and one gap, which cairo repeats along the path.
    const double pattern[] = {on, off};
    cairo_set_dash(cr, pattern, 2, 0);
    strokeOnly(cr, c, width);
    // The dash setting stays in the cairo context after a stroke. Without this reset, every later
    // line on the same canvas would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Small five-petal flower.
void smallFlower(cairo_t* cr, double x, double y, double r, Rgba petal, Rgba middle) {
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart. Since y grows downwards, taking off a quarter turn puts
        // the first one straight up.
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        // A petal's centre lies 0.55 r out and its radius is 0.45 r, so its tip ends at r and only
        // the outline goes beyond it.
        ellipse(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.45, r * 0.45);
        fillStroke(cr, petal, 2);
    }
    // Drawn last, because the petals reach to within 0.1 r of the centre and their inner ends have
    // to disappear under the middle.
    ellipse(cr, x, y, r * 0.35, r * 0.35);
    fillStroke(cr, middle, 2);
}

// Jagged hole in a cloth: dark inside, frayed threads around.
void tearPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Keep this count even. Full and 0.62 radii alternate, giving 7 spikes and 7 notches, and
    // point 14 must fall back on point 0. With an odd count the last point would have the short
    // radius at the starting angle.
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        const double a = i * 2 * M_PI / n;
        const double k = (i % 2 == 0) ? 1.0 : 0.62;
        const double x = cx + std::cos(a) * rx * k;
        const double y = cy + std::sin(a) * ry * k;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The hole is filled first and the threads go over its edge. They end at 1.2 times the given
// radii, so a caller has to leave that much room around the hole.
void drawTear(cairo_t* cr, double cx, double cy, double rx, double ry) {
    tearPath(cr, cx, cy, rx, ry);
    fillStroke(cr, hex(0x5a3d4a));
    // Frayed threads sticking out.
    for (int i = 0; i < 8; ++i) {
        // Eight threads stand 45 degrees apart, turned by 0.2 radians. The outer end is turned a
        // further 0.15, so each thread slants a little instead of pointing straight out.
        const double a = i * 2 * M_PI / 8 + 0.2;
        cairo_move_to(cr, cx + std::cos(a) * rx * 0.95, cy + std::sin(a) * ry * 0.95);
        cairo_line_to(cr, cx + std::cos(a + 0.15) * rx * 1.2, cy + std::sin(a + 0.15) * ry * 1.2);
    }
    strokeOnly(cr, colour("white"), 3);
}

// ----- the room --------------------------------------------------------------------------

bool room(Canvas& c, const Value&) {
    // The room is painted from back to front: wall, floor, shelf and spools, then yarn, loose
    // thread and basket. Changing the order changes what hides what.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Wallpaper with soft stripes.
    setColour(cr, colour("cream"));
    cairo_paint(cr);
    // Stripes 28 wide start every 64 pixels, which leaves 36 of cream between them. They end at
    // 0.68 of the height, where the floor begins.
    for (double x = 0; x < w; x += 64) {
        cairo_rectangle(cr, x, 0, 28, h * 0.68);
        setColour(cr, {0.98, 0.85, 0.9, 1});
        cairo_fill(cr);
    }
    // Wooden floor.
    cairo_rectangle(cr, 0, h * 0.68, w, h * 0.32);
    fillStroke(cr, colour("wood"));
    // Board joints run at 0.74, 0.80, 0.86, 0.92 and 0.98 of the height. They are gathered in one
    // path and stroked together after the loop.
    for (double y = h * 0.74; y < h; y += h * 0.06) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    strokeOnly(cr, darker(colour("wood"), 0.25), 2);
    // A shelf with thread spools on the right.
    roundRect(cr, w * 0.84, h * 0.3, w * 0.15, 14, 4);
    fillStroke(cr, darker(colour("wood"), 0.1));
    const char* spools[] = {"red", "blue", "green"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 0.865, 0.907 and 0.949 of the width, all over the shelf, which spans
        // 0.84 to 0.99.
        const double x = w * 0.865 + i * w * 0.042;
        // Sizes are measured upwards from the shelf top: the upper disc covers 58 to 50 pixels
        // above it, the thread 52 to 8, the lower disc 10 to 2. The 2-pixel overlaps keep the
        // parts joined.
        roundRect(cr, x - 16, h * 0.3 - 58, 32, 8, 3);
        fillStroke(cr, colour("wood"), 2);
        roundRect(cr, x - 12, h * 0.3 - 52, 24, 44, 4);
        fillStroke(cr, colour(spools[i]), 2);
        roundRect(cr, x - 16, h * 0.3 - 10, 32, 8, 3);
        fillStroke(cr, colour("wood"), 2);
    }
    // A basket of yarn balls on the floor at the right, clear of the tool tray at the left and
    // high enough to stay in sight when a wide screen crops the room.
    const double bx = w * 0.8, by = h * 0.71, bw = w * 0.15, bh = 60;
    const char* yarns[] = {"purple", "pink", "blue"};
    for (int i = 0; i < 3; ++i) {
        // The balls sit at a quarter, half and three quarters of the basket's width, the middle
        // one 10 pixels higher. Their lower parts reach below the basket's rim and are hidden when
        // the basket is drawn over them.
        const double cx = bx + bw * (0.25 + 0.25 * i), cy = by - (i == 1 ? 18 : 8);
        ellipse(cr, cx, cy, 26, 26);
        fillStroke(cr, colour(yarns[i]));
        // Three wavy strands, 9 pixels apart, share one path and are stroked in one go.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, cx - 20, cy + k * 9 - 6);
            cairo_curve_to(cr, cx - 6, cy + k * 9 + 6, cx + 6, cy + k * 9 - 10, cx + 20,
                           cy + k * 9);
        }
        strokeOnly(cr, darker(colour(yarns[i]), 0.3), 2);
    }
    // A loose thread from the pink ball down to the floor.
    cairo_move_to(cr, bx + bw * 0.5, by - 4);
    // This has to come before the basket, which then covers the first stretch of the thread, so
    // that it seems to come out from behind and ends 50 pixels left of the basket.
    cairo_curve_to(cr, bx + bw * 0.45, by + bh + 10, bx - 30, by + bh - 6, bx - 50, by + bh + 16);
    strokeOnly(cr, colour("pinkdark"), 3);
    roundRect(cr, bx, by, bw, bh, 12);
    fillStroke(cr, colour("brown"));
    // Both sets of weave lines stop 6 pixels short of the basket's edges to stay off its outline.
    for (double y = by + 16; y < by + bh - 6; y += 16) {
        cairo_move_to(cr, bx + 6, y);
        cairo_line_to(cr, bx + bw - 6, y);
    }
    for (double x = bx + 18; x < bx + bw - 6; x += 22) {
        cairo_move_to(cr, x, by + 6);
        cairo_line_to(cr, x, by + bh - 6);
    }
    strokeOnly(cr, darker(colour("brown"), 0.25), 2);
    // The recipes here return true in all cases; none of them reports a drawing error.
    return true;
}

// The clothes rail the hanger hangs from.
bool rail(Canvas& c, const Value&) {
    // The corner radius is half the height left after the margins, which makes both ends half
    // circles. The margin of kLine keeps the outline inside the picture.
    roundRect(c.cr(), kLine, kLine, c.width() - 2 * kLine, c.height() - 2 * kLine,
              c.height() / 2 - kLine);
    fillStroke(c.cr(), colour("greydark"));
    gloss(c.cr(), kLine, kLine, c.width() - 2 * kLine, c.height() * 0.4, 4, 0.4);
    return true;
}

bool hanger(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The hook comes first, so the wooden triangle, whose top is at 0.38 of the height, covers its
    // lower end at 0.4.
    cairo_move_to(cr, w / 2, h * 0.4);
    cairo_curve_to(cr, w / 2, h * 0.15, w / 2 + 30, h * 0.05, w / 2 + 20, 6);
    outlinedStroke(cr, ink, 10, colour("grey"), 5);
    cairo_move_to(cr, 10, h - 14);
    cairo_line_to(cr, w / 2, h * 0.38);
    cairo_line_to(cr, w - 10, h - 14);
    cairo_close_path(cr);
    outlinedStroke(cr, ink, 18, colour("wood"), 10);
    return true;
}

// ----- the outfits -----------------------------------------------------------------------

void girlDress(cairo_t* cr, double w, double h) {
    const Rgba pink = colour("pink"), dark = colour("pinkdark");
    // Puffed sleeves.
    for (int side : {-1, 1}) {
        // Each sleeve reaches inwards to 0.16 w from the middle, while the bodice is 0.2 w wide
        // there on each side. The bodice, drawn next, hides that overlap and no gap shows at the
        // shoulder.
        ellipse(cr, w / 2 + side * w * 0.3, h * 0.14, w * 0.14, h * 0.09);
        fillStroke(cr, dark);
    }
    // Bodice and a wide skirt.
    cairo_move_to(cr, w * 0.3, h * 0.05);
    cairo_line_to(cr, w * 0.7, h * 0.05);
    cairo_line_to(cr, w * 0.66, h * 0.36);
    cairo_curve_to(cr, w * 0.86, h * 0.6, w * 0.98, h * 0.85, w * 0.98, h * 0.96);
    // The hem's control points lie on the bottom edge, but a curve only goes three quarters of the
    // way to them: from 0.96 h at the sides it sags to 0.99 h in the middle and stays in the
    // picture.
    cairo_curve_to(cr, w * 0.66, h * 1.0, w * 0.34, h * 1.0, w * 0.02, h * 0.96);
    cairo_curve_to(cr, w * 0.02, h * 0.85, w * 0.14, h * 0.6, w * 0.34, h * 0.36);
    cairo_close_path(cr);
    fillStroke(cr, pink);
    // Waist ribbon.
    cairo_move_to(cr, w * 0.33, h * 0.36);
    cairo_line_to(cr, w * 0.67, h * 0.36);
    outlinedStroke(cr, ink, 22, dark, 14);
    // White collar.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, w / 2, h * 0.05);
        cairo_curve_to(cr, w / 2 + side * w * 0.05, h * 0.14, w / 2 + side * w * 0.16, h * 0.13,
                       w / 2 + side * w * 0.18, h * 0.05);
        cairo_close_path(cr);
        fillStroke(cr, colour("white"));
    }
    // Flowers along the hem.
    for (int i = 0; i < 6; ++i)
        smallFlower(cr, w * (0.12 + i * 0.152), h * 0.88, 16, colour("white"), colour("yellow"));
    gloss(cr, w * 0.3, h * 0.05, w * 0.4, h * 0.3, 20, 0.25);
}

// Shirt, stripes and straps are laid down first and the denim goes over them. The shirt is 0.26 to
// 0.74 w wide and the denim narrower at the waist, so a strip of shirt shows on either side.
void boyDungarees(cairo_t* cr, double w, double h) {
    const Rgba shirt = colour("yellow"), denim = colour("bluedark"), light = colour("blue");
    // Striped shirt with short sleeves.
    cairo_move_to(cr, w * 0.3, h * 0.02);
    cairo_line_to(cr, w * 0.7, h * 0.02);
    cairo_line_to(cr, w * 0.95, h * 0.14);
    cairo_line_to(cr, w * 0.86, h * 0.28);
    cairo_line_to(cr, w * 0.74, h * 0.22);
    cairo_line_to(cr, w * 0.74, h * 0.46);
    cairo_line_to(cr, w * 0.26, h * 0.46);
    cairo_line_to(cr, w * 0.26, h * 0.22);
    cairo_line_to(cr, w * 0.14, h * 0.28);
    cairo_line_to(cr, w * 0.05, h * 0.14);
    cairo_close_path(cr);
    fillStroke(cr, shirt);
    // The stripes stay 0.01 w inside the shirt's body, which spans 0.26 to 0.74 w, and so leave
    // the sleeves plain.
    for (double y = h * 0.08; y < h * 0.44; y += h * 0.06) {
        cairo_move_to(cr, w * 0.27, y);
        cairo_line_to(cr, w * 0.73, y);
    }
    strokeOnly(cr, colour("orange"), 6);
    // Dungarees: bib, straps and two legs.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, w / 2 + side * w * 0.2, h * 0.03);
        // The straps end at 0.3 h, just below the bib's top edge at 0.28 h, so that the bib covers
        // their ends.
        cairo_line_to(cr, w / 2 + side * w * 0.14, h * 0.3);
        outlinedStroke(cr, ink, 26, denim, 18);
    }
    cairo_move_to(cr, w * 0.32, h * 0.28);
    cairo_line_to(cr, w * 0.68, h * 0.28);
    cairo_line_to(cr, w * 0.7, h * 0.46);
    cairo_line_to(cr, w * 0.84, h * 0.97);
    cairo_line_to(cr, w * 0.54, h * 0.97);
    // This point is where the legs part. The middle seam below stops at 0.64 h, just above it;
    // move both together.
    cairo_line_to(cr, w * 0.5, h * 0.66);
    cairo_line_to(cr, w * 0.46, h * 0.97);
    cairo_line_to(cr, w * 0.16, h * 0.97);
    cairo_line_to(cr, w * 0.3, h * 0.46);
    cairo_close_path(cr);
    fillStroke(cr, denim);
    // Bib pocket and seams.
    roundRect(cr, w * 0.41, h * 0.31, w * 0.18, h * 0.1, 8);
    fillStroke(cr, light, 3);
    cairo_move_to(cr, w * 0.3, h * 0.47);
    cairo_line_to(cr, w * 0.7, h * 0.47);
    dashed(cr, colour("gold"), 3, 8, 6);
    cairo_move_to(cr, w * 0.5, h * 0.5);
    cairo_line_to(cr, w * 0.5, h * 0.64);
    dashed(cr, colour("gold"), 3, 8, 6);
    gloss(cr, w * 0.32, h * 0.28, w * 0.36, h * 0.18, 10, 0.2);
}

// One recipe serves both outfits. Each fills the whole canvas, so the caller's canvas size sets
// the proportions.
bool outfit(Canvas& c, const Value& p) {
    if (isGirl(p))
        girlDress(c.cr(), c.width(), c.height());
    else
        boyDungarees(c.cr(), c.width(), c.height());
    return true;
}

// Brown mud splotches: the dirt the spray washes off.
bool dirt(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba mud = colourParam(p, "color", "brown");
    // x and y are fractions of the width and height, but r is a fraction of the shorter side,
    // which keeps blots round on an oblong canvas. At 200 by 300 the first one has its centre at
    // (60, 75) and a radius of 26.
    struct Blot {
        double x, y, r;
    };
    const Blot blots[] = {{0.3, 0.25, 0.13},  {0.68, 0.2, 0.1},  {0.5, 0.45, 0.16},
                          {0.22, 0.62, 0.12}, {0.75, 0.6, 0.14}, {0.48, 0.8, 0.11},
                          {0.85, 0.85, 0.07}, {0.12, 0.9, 0.06}};
    for (const Blot& b : blots) {
        const double r = b.r * std::min(w, h);
        // A round blob with a wavy edge.
        cairo_new_path(cr);
        const int n = 9;
        for (int i = 0; i <= n; ++i) {
            const double a = i * 2 * M_PI / n;
            // The radius swings between 0.82 and 1.18 of r. Using the blot's x as phase gives the
            // blots different shapes without random numbers, so every run draws the same picture.
            // The last point shares the first one's angle but usually not its radius; closing the
            // path bridges that step.
            const double k = 1 + 0.18 * std::sin(i * 2.7 + b.x * 9);
            const double x = b.x * w + std::cos(a) * r * k, y = b.y * h + std::sin(a) * r * k;
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                // Both control points sit close to the halfway angle between two edge points and
                // 1.2 times as far out, which makes every section bulge outwards.
                const double am = a - M_PI / n;
                const double bulge = r * k * 1.2;
                cairo_curve_to(cr, b.x * w + std::cos(am - 0.15) * bulge,
                               b.y * h + std::sin(am - 0.15) * bulge,
                               b.x * w + std::cos(am + 0.15) * bulge,
                               b.y * h + std::sin(am + 0.15) * bulge, x, y);
            }
        }
        cairo_close_path(cr);
        setColour(cr, mud);
        // The path must survive the fill, since the darker edge is stroked along the same path.
        cairo_fill_preserve(cr);
        strokeOnly(cr, darker(mud, 0.3), 3);
        // Drips.
        ellipse(cr, b.x * w + r * 0.9, b.y * h + r * 0.9, r * 0.22, r * 0.22);
        setColour(cr, mud);
        cairo_fill(cr);
    }
    return true;
}

bool tear(Canvas& c, const Value&) {
    // Frayed threads reach 1.2 times these radii, that is 0.48 of the width and 0.43 of the height
    // from the centre, which still fits the canvas.
    drawTear(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() * 0.4, c.height() * 0.36);
    return true;
}

// A round button with holes: {"color", "broken": true for a cracked one}.
bool button(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    // The shorter side decides the size, so the button stays round and centred on an oblong
    // canvas.
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - kLine;
    const Rgba fill = colourParam(p, "color", "brown");
    ellipse(cr, w / 2, h / 2, r, r);
    fillStroke(cr, fill, std::max(2.0, r * 0.08));
    ellipse(cr, w / 2, h / 2, r * 0.72, r * 0.72);
    strokeOnly(cr, darker(fill, 0.25), std::max(2.0, r * 0.06));
    const int holes = getInt(p, "holes", 4);
    // This is the distance of the holes from the centre as a share of r. With 0.32 and a hole
    // radius of 0.11 they reach 0.43 r, well inside the ring at 0.72 r; much above 0.6 they would
    // touch it.
    const double spread = getNumber(p, "spread", 0.32);
    for (int i = 0; i < holes; ++i) {
        // The eighth of a turn puts four holes at the corners of a square, and two holes on a
        // slanting line. With a count of 0 the loop does not run, so there is no division by zero.
        const double a = i * 2 * M_PI / holes + M_PI / 4;
        ellipse(cr, w / 2 + std::cos(a) * r * spread, h / 2 + std::sin(a) * r * spread, r * 0.11,
                r * 0.11);
        fillStroke(cr, darker(fill, 0.45), 1.5);
    }
    if (getInt(p, "broken", 0)) {
        // A crack across and a chip missing.
        cairo_move_to(cr, w * 0.2, h * 0.25);
        cairo_line_to(cr, w * 0.45, h * 0.45);
        cairo_line_to(cr, w * 0.38, h * 0.6);
        cairo_line_to(cr, w * 0.7, h * 0.85);
        strokeOnly(cr, ink, std::max(2.5, r * 0.1));
        cairo_move_to(cr, w * 0.78, h * 0.08);
        cairo_line_to(cr, w * 0.98, h * 0.3);
        cairo_line_to(cr, w * 0.7, h * 0.28);
        cairo_close_path(cr);
        setColour(cr, {1, 1, 1, 0});
        // CLEAR makes the triangle transparent instead of painting it, so whatever lies behind the
        // button shows through. The source colour has no effect in this mode.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        // The operator stays set in the context, so without this line further drawing would rub
        // out pixels as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
        // Only a whole button gets the shine. Its area overlaps the chip, so on a cracked one it
        // would paint into the cut-out.
        gloss(cr, w / 2 - r * 0.6, h / 2 - r * 0.8, r * 1.2, r * 0.8, r * 0.4, 0.4);
    }
    return true;
}

// A short piece of thread (a stitch): {"color"}.
bool thread(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The line starts and ends half a height from the sides, leaving room for its thick ends. At
    // 40 by 10 it runs from x 5 to 35, with the dark stroke 9 thick and the coloured one 5.5. The
    // picture must be wider than it is high.
    cairo_move_to(cr, h / 2, h / 2);
    cairo_line_to(cr, w - h / 2, h / 2);
    outlinedStroke(cr, ink, h * 0.9, colourParam(p, "color", "brown"), h * 0.55);
    return true;
}

// A sewn-on patch with stitches round the edge: {"color", "motif": plain, heart, star,
// flower, smile}.
bool patch(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba fill = colourParam(p, "color", "brown");
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, w * 0.18);
    fillStroke(cr, fill);
    roundRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.8, w * 0.12);
    dashed(cr, colour("white"), 3, 7, 5);
    // "plain" has no branch of its own: it and an unknown motif match nothing below and leave just
    // the stitched cloth.
    const std::string motif = getString(p, "motif", "plain");
    const double s = std::min(w, h);
    if (motif == "heart") {
        heartPath(cr, w / 2, h / 2, s * 0.5);
        fillStroke(cr, colour("red"));
    } else if (motif == "star") {
        starPath(cr, w / 2, h / 2 + s * 0.02, s * 0.3, s * 0.13, 5);
        fillStroke(cr, colour("yellow"));
    } else if (motif == "flower") {
        smallFlower(cr, w / 2, h / 2, s * 0.26, colour("pink"), colour("yellow"));
    } else if (motif == "smile") {
        ellipse(cr, w / 2, h / 2, s * 0.26, s * 0.26);
        fillStroke(cr, colour("yellow"));
        ellipse(cr, w / 2 - s * 0.09, h / 2 - s * 0.06, s * 0.03, s * 0.045);
        ellipse(cr, w / 2 + s * 0.09, h / 2 - s * 0.06, s * 0.03, s * 0.045);
        setColour(cr, ink);
        cairo_fill(cr);
        // Cairo's angles grow clockwise on a canvas with y downwards, so going from 36 to 144
        // degrees passes through the lowest point and gives a smile. The fill before it emptied
        // the path, so no stray line leads into the arc.
        cairo_arc(cr, w / 2, h / 2 + s * 0.02, s * 0.13, 0.2 * M_PI, 0.8 * M_PI);
        strokeOnly(cr, ink, 3);
    }
    return true;
}

// The turning hint mark: a dashed yellow ring with little stars.
bool hintRing(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    // Only the width is used, so the canvas should be square. The 10 pixels kept free are the
    // radius of the stars, which are centred on the ring.
    const double w = c.width(), r = w / 2 - 10;
    cairo_arc(cr, w / 2, w / 2, r, 0, 2 * M_PI);
    outlinedStroke(cr, ink, 10, colour("yellow"), 6);
    // The circle is traced a second time for the white dashes; the yellow ring shows in the
    // 14-pixel gaps between them.
    cairo_arc(cr, w / 2, w / 2, r, 0, 2 * M_PI);
    dashed(cr, colour("white"), 3, 10, 14);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        starPath(cr, w / 2 + std::cos(a) * r, w / 2 + std::sin(a) * r, 10, 4, 5);
        fillStroke(cr, colour("gold"), 2);
    }
    return true;
}

// The progress bar: its frame (with a drop) and the filling.
bool barFrame(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, h / 2 - kLine);
    fillStroke(cr, colour("white"));
    return true;
}

bool barFill(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The radius is half of the inset height, which rounds the ends fully, in the same way as the
    // frame's.
    roundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    fillStroke(cr, colour("water"), 2);
    // Each slanting stripe leans 10 pixels to the right. Stopping 10 before the right side keeps
    // its upper end within the picture.
    for (double x = 10; x < w - 10; x += 22) {
        cairo_move_to(cr, x, h - 4);
        cairo_line_to(cr, x + 10, 4);
    }
    strokeOnly(cr, {1, 1, 1, 0.5}, 5);
    gloss(cr, 4, 3, w - 8, h * 0.4, h * 0.2, 0.4);
    return true;
}

// The spray gun, nozzle on the left (where the mist comes out), handle at the lower right.
bool sprayGun(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Bottle (water tank) at the right.
    roundRect(cr, w * 0.5, h * 0.42, w * 0.4, h * 0.52, 16);
    fillStroke(cr, colour("water"));
    roundRect(cr, w * 0.55, h * 0.62, w * 0.3, h * 0.26, 10);
    setColour(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    // Head with the trigger.
    roundRect(cr, w * 0.14, h * 0.3, w * 0.7, h * 0.18, 10);
    fillStroke(cr, colour("green"));
    cairo_move_to(cr, w * 0.42, h * 0.46);
    cairo_curve_to(cr, w * 0.36, h * 0.6, w * 0.4, h * 0.7, w * 0.48, h * 0.68);
    outlinedStroke(cr, ink, 14, colour("greendark"), 8);
    // Nozzle.
    roundRect(cr, w * 0.03, h * 0.33, w * 0.13, h * 0.12, 5);
    fillStroke(cr, colour("orange"));
    // Water drops in front of the nozzle.
    for (int i = 0; i < 2; ++i) {
        ellipse(cr, w * 0.06, h * (0.18 - i * 0.1), 5, 7);
        fillStroke(cr, colour("sky"), 2);
    }
    gloss(cr, w * 0.14, h * 0.3, w * 0.7, h * 0.08, 6, 0.4);
    return true;
}

// The needle, point at the top left; {"threaded": 1} adds a red thread from its eye.
bool needle(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The thread is drawn before the needle, which then covers the place where it starts.
    if (getInt(p, "threaded", 0)) {
        cairo_move_to(cr, w * 0.86, h * 0.86);
        cairo_curve_to(cr, w * 1.0, h * 0.6, w * 0.6, h * 0.75, w * 0.7, h * 0.99);
        outlinedStroke(cr, ink, 9, colour("red"), 5);
    }
    cairo_move_to(cr, 3, 3);
    cairo_line_to(cr, w * 0.86, h * 0.8);
    cairo_line_to(cr, w * 0.8, h * 0.86);
    cairo_close_path(cr);
    // The middle line joins the triangle in one path, so both are stroked together. It closes the
    // gap between the sides at the thick end: on a 160-pixel square they are about 14 apart there,
    // too far for two strokes 8 wide.
    cairo_move_to(cr, 3, 3);
    cairo_line_to(cr, w * 0.83, h * 0.83);
    outlinedStroke(cr, ink, 14, colour("grey"), 8);
    ellipse(cr, w * 0.8, h * 0.8, 5, 5);
    fillStroke(cr, colour("white"), 2);
    return true;
}

// A stitch point: a red cross stitch in a soft white glow.
bool stitch(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    ellipse(cr, w / 2, w / 2, w / 2 - 2, w / 2 - 2);
    setColour(cr, {1, 1, 1, 0.75});
    cairo_fill(cr);
    // Both arms belong to one path. Stroked one after the other, the dark edge of the second would
    // cut across the red of the first.
    cairo_move_to(cr, w * 0.25, w * 0.25);
    cairo_line_to(cr, w * 0.75, w * 0.75);
    cairo_move_to(cr, w * 0.75, w * 0.25);
    cairo_line_to(cr, w * 0.25, w * 0.75);
    outlinedStroke(cr, ink, 8, colour("red"), 4);
    return true;
}

// Close-up of the cloth: {"gender", "tear": 1 to draw the tear in the middle}.
bool closeUp(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool girl = isGirl(p);
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, 40);
    fillStroke(cr, girl ? colour("pink") : colour("bluedark"), 8);
    // The save and restore pair limits the clip to the pattern. The same rounded shape is traced
    // again as the clip, so flowers and stripes are cut off at the cloth's edge.
    cairo_save(cr);
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, 40);
    cairo_clip(cr);
    if (girl) {
        // Rows are 90 apart and every other one is shifted by 45: y 50 gives row 0, starting at x
        // 40, and y 140 gives row 1, starting at x 85.
        for (double y = 50; y < h; y += 90)
            for (double x = (static_cast<int>(y / 90) % 2) * 45 + 40; x < w; x += 90)
                smallFlower(cr, x, y, 14, colour("white"), colour("yellow"));
    } else {
        // The lines rise to the right by the full height, so they must start as far left as -h;
        // otherwise the upper left corner would stay bare. The clip trims what sticks out.
        for (double x = -h; x < w; x += 26) {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + h, 0);
        }
        strokeOnly(cr, {1, 1, 1, 0.12}, 6);
        cairo_move_to(cr, 30, h * 0.12);
        cairo_line_to(cr, w - 30, h * 0.12);
        dashed(cr, colour("gold"), 4, 12, 8);
    }
    cairo_restore(cr);
    // The tear comes after the restore, on top of the pattern and free of the clip. It is left out
    // unless asked for, so the same recipe also gives the whole cloth.
    if (getInt(p, "tear", 0)) drawTear(cr, w / 2, h / 2, w * 0.17, h * 0.16);
    return true;
}

// The dashed outline that shows where the cloth goes.
bool outline(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, 6, 6, w - 12, h - 12, w * 0.16);
    dashed(cr, colour("white"), 6, 16, 10);
    return true;
}

// The tray that holds the tools.
bool tray(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Centre and radius together put the tray's lower edge kLine above the bottom, while the top
    // tenth of the picture stays empty.
    ellipse(cr, w / 2, h * 0.55, w / 2 - kLine, h * 0.45 - kLine);
    fillStroke(cr, {1, 1, 1, 0.55});
    ellipse(cr, w / 2, h * 0.55, w / 2 - 20, h * 0.45 - 20);
    dashed(cr, colour("wood"), 4, 10, 8);
    return true;
}

// The patch chooser's panel.
bool chooserPanel(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, 30);
    fillStroke(cr, colour("cream"), 6);
    roundRect(cr, 16, 16, w - 32, h - 32, 22);
    dashed(cr, colour("pinkdark"), 4, 12, 8);
    return true;
}

// The round green confirm button with a tick.
bool confirm(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    // The whole button is laid out from the width alone and expects a square canvas.
    const double w = c.width(), r = w / 2 - kLine;
    ellipse(cr, w / 2, w / 2, r, r);
    fillStroke(cr, colour("green"));
    cairo_move_to(cr, w * 0.28, w * 0.52);
    cairo_line_to(cr, w * 0.44, w * 0.68);
    cairo_line_to(cr, w * 0.74, w * 0.34);
    outlinedStroke(cr, ink, 16, colour("white"), 9);
    // The shine goes on last and so lies over the upper part of the tick as well.
    gloss(cr, w * 0.2, w * 0.1, w * 0.6, w * 0.35, w * 0.18, 0.35);
    return true;
}

// The drawing functions are local to this source file, so this table is what makes them reachable
// by name; a new picture needs an entry here. The entries are constructed during static
// initialisation. The "repair_" prefix keeps the names apart from those of other scenes, such as
// "reward_room".
const RecipeRegistrar kRecipes[] = {
    {"repair_room", room},
    {"repair_rail", rail},
    {"repair_hanger", hanger},
    {"repair_outfit", outfit},
    {"repair_dirt", dirt},
    {"repair_tear", tear},
    {"repair_button", button},
    {"repair_thread", thread},
    {"repair_patch", patch},
    {"repair_hint", hintRing},
    {"repair_barframe", barFrame},
    {"repair_barfill", barFill},
    {"repair_spraygun", sprayGun},
    {"repair_needle", needle},
    {"repair_stitch", stitch},
    {"repair_closeup", closeUp},
    {"repair_outline", outline},
    {"repair_tray", tray},
    {"repair_chooser", chooserPanel},
    {"repair_confirm", confirm},
};

}  // namespace
}  // namespace artgen
