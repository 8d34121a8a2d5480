/*
 * Draws small named pictures and places them at the size asked for. icon() finds the name in a
 * table, moves and scales the context so that a 100 by 100 box covers the target square, and calls
 * the drawing function with a line width that makes up for the scale. The drawing functions work
 * from back to front, building a path and painting it before they start the next, so a later shape
 * hides the edges and line ends of an earlier one. Changing the order of the steps therefore
 * changes the picture.
 */
#include "Icons.h"

#include <cmath>
#include <functional>
#include <map>

#include "Canvas.h"

namespace artgen {

namespace {

using palette::colour;
using palette::ink;

// Sets dashes and gaps of equal length. The setting stays on the context, so a caller must switch
// it off again before its next solid line.
void dash(cairo_t* cr, double len) {
    const double d[2] = {len, len};
    cairo_set_dash(cr, d, 2, 0);
}

// Every icon is drawn in a 100 x 100 box; L is the outline width in box units.
using IconFn = std::function<void(cairo_t*, double L)>;

void gear(cairo_t* cr, double L, Rgba body, bool closeMark) {
    // Drops whatever path is left on the context; otherwise it would be filled together with the
    // gear.
    cairo_new_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * M_PI / (teeth * 4);
        // Each tooth takes four of the 32 steps, 11.25 degrees apart: two on the outer radius 44
        // and two on the inner radius 34. The straight lines between them form the flanks.
        const double r = (i % 4 == 0 || i % 4 == 1) ? 44 : 34;
        const double x = 50 + r * std::cos(a), y = 50 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillStroke(cr, body, L);
    ellipse(cr, 50, 50, 14, 14);
    fillStroke(cr, colour("white"), L);
    // The two strokes of the mark go into one path and are painted together. They reach 6 units
    // from the centre, well inside the hub's radius of 14.
    if (closeMark) {
        cairo_move_to(cr, 44, 44);
        cairo_line_to(cr, 56, 56);
        cairo_move_to(cr, 56, 44);
        cairo_line_to(cr, 44, 56);
        strokeOnly(cr, colour("red"), L * 1.2);
    }
}

void note(cairo_t* cr, double L) {
    // Two joined eighth notes.
    cairo_move_to(cr, 36, 72);
    // One open line makes both stems and the top edge: up on the left, across, and down on the
    // right.
    cairo_line_to(cr, 36, 24);
    cairo_line_to(cr, 76, 16);
    cairo_line_to(cr, 76, 64);
    strokeOnly(cr, ink, L * 2.2);
    // The beam fills a band 12 units deep below that top edge.
    cairo_move_to(cr, 36, 24);
    cairo_line_to(cr, 76, 16);
    cairo_line_to(cr, 76, 28);
    cairo_line_to(cr, 36, 36);
    cairo_close_path(cr);
    fillStroke(cr, ink, L);
    // The heads come last and cover the lower ends of the stems.
    ellipse(cr, 28, 74, 12, 9);
    fillStroke(cr, colour("purple"), L);
    ellipse(cr, 68, 66, 12, 9);
    fillStroke(cr, colour("purple"), L);
}

void tub(cairo_t* cr, double L) {
    // Bubbles above, white tub with blue water and clawed feet.
    for (auto [x, y, r] :
         {std::tuple{30.0, 30.0, 9.0}, {48.0, 22.0, 11.0}, {66.0, 32.0, 8.0}, {58.0, 14.0, 6.0}}) {
        ellipse(cr, x, y, r, r);
        fillStroke(cr, lighter(colour("water"), 0.6), L * 0.7);
    }
    // The body goes from the left end of the rim to the right, then curves in to a flat bottom at
    // y = 80.
    cairo_move_to(cr, 10, 46);
    cairo_line_to(cr, 90, 46);
    cairo_curve_to(cr, 90, 70, 78, 80, 60, 80);
    cairo_line_to(cr, 40, 80);
    cairo_curve_to(cr, 22, 80, 10, 70, 10, 46);
    cairo_close_path(cr);
    fillStroke(cr, colour("white"), L);
    // The water band spans y = 40 to 50 and hides the body's top edge at 46.
    roundRect(cr, 6, 40, 88, 10, 5);
    fillStroke(cr, colour("water"), L);
    for (double x : {26.0, 74.0}) {
        // The foot's path stays open at the top. The fill closes it by itself, but the stroke
        // leaves that edge without a line, so the foot runs into the tub.
        cairo_move_to(cr, x - 4, 78);
        cairo_line_to(cr, x - 8, 90);
        cairo_line_to(cr, x + 4, 90);
        cairo_line_to(cr, x + 2, 78);
        fillStroke(cr, colour("gold"), L * 0.8);
    }
}

void rattle(cairo_t* cr, double L) {
    // A baby rattle with a ball beside it.
    cairo_move_to(cr, 40, 52);
    cairo_line_to(cr, 70, 86);
    strokeOnly(cr, ink, L * 4.2);
    // The first stroke used the path up, so it is built again. The yellow line of 2.4 L leaves a
    // rim of 0.9 L on each side of the 4.2 L ink line.
    cairo_move_to(cr, 40, 52);
    cairo_line_to(cr, 70, 86);
    strokeOnly(cr, colour("yellow"), L * 2.4);
    // The knob and the head cover the two ends of the handle.
    ellipse(cr, 72, 88, 8, 8);
    fillStroke(cr, colour("pink"), L);
    ellipse(cr, 34, 36, 24, 24);
    fillStroke(cr, colour("pink"), L);
    ellipse(cr, 34, 36, 12, 12);
    fillStroke(cr, colour("yellow"), L * 0.8);
    ellipse(cr, 78, 34, 15, 15);
    fillStroke(cr, colour("blue"), L);
    // The stripe runs from x = 63 to 93, which is the ball's centre 78 minus and plus its radius
    // 15, so it ends on the edge.
    cairo_move_to(cr, 63, 34);
    cairo_curve_to(cr, 72, 28, 84, 40, 93, 34);
    strokeOnly(cr, colour("white"), L);
}

void shirt(cairo_t* cr, double L, Rgba body) {
    // Goes clockwise from the left side of the collar: neckline, right sleeve, hem, left sleeve.
    // The caller picks the colour, so the shape can serve as a base for other details.
    cairo_move_to(cr, 30, 14);
    cairo_line_to(cr, 42, 14);
    cairo_curve_to(cr, 44, 22, 56, 22, 58, 14);
    cairo_line_to(cr, 70, 14);
    cairo_line_to(cr, 92, 34);
    cairo_line_to(cr, 80, 46);
    cairo_line_to(cr, 72, 40);
    cairo_line_to(cr, 72, 88);
    cairo_line_to(cr, 28, 88);
    cairo_line_to(cr, 28, 40);
    cairo_line_to(cr, 20, 46);
    cairo_line_to(cr, 8, 34);
    cairo_close_path(cr);
    fillStroke(cr, body, L);
}

void patch(cairo_t* cr, double L) {
    shirt(cr, L, colour("blue"));
    roundRect(cr, 38, 48, 24, 22, 4);
    fillStroke(cr, colour("yellow"), L * 0.8);
    // Stitches around the patch.
    dash(cr, 4);
    // The seam lies 3 units inside the patch on each side: 24 by 22 becomes 18 by 16.
    roundRect(cr, 41, 51, 18, 16, 3);
    strokeOnly(cr, colour("red"), L * 0.5);
    // Back to solid lines, or the needle and thread would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Needle with thread.
    cairo_move_to(cr, 66, 62);
    cairo_line_to(cr, 92, 90);
    strokeOnly(cr, colour("greydark"), L * 1.2);
    // The thread starts at (66, 62), the same point as the needle's upper end.
    cairo_move_to(cr, 66, 62);
    cairo_curve_to(cr, 56, 72, 62, 84, 52, 92);
    strokeOnly(cr, colour("red"), L * 0.6);
}

void scissors(cairo_t* cr, double L) {
    // A strip of cloth with a dashed cut line, and open scissors over it.
    cairo_save(cr);
    // The strip is drawn around its own centre, so the turn of -0.12 radians, about 7 degrees
    // anticlockwise, does not shift it.
    cairo_translate(cr, 50, 84);
    cairo_rotate(cr, -0.12);
    roundRect(cr, -44, -10, 88, 20, 4);
    fillStroke(cr, colour("pink"), L);
    dash(cr, 5);
    cairo_move_to(cr, -40, 0);
    cairo_line_to(cr, 40, 0);
    strokeOnly(cr, colour("white"), L * 0.7);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);
    // Both halves are the same shape, turned about 24 degrees to either side around the pivot at
    // (50, 46). The second one lies over the first.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 50, 46);
        cairo_rotate(cr, side * 0.42);
        // Blade up, handle ring down.
        cairo_move_to(cr, -5, 0);
        cairo_curve_to(cr, -7, -20, -3, -34, 0, -42);
        cairo_curve_to(cr, 5, -30, 7, -16, 6, 0);
        cairo_close_path(cr);
        fillStroke(cr, colour("white"), L);
        cairo_move_to(cr, 0, 2);
        cairo_line_to(cr, 0, 12);
        strokeOnly(cr, ink, L * 2.2);
        ellipse(cr, 0, 24, 11, 13);
        // This ellipse joins the path of the one before it; the two are painted together as a
        // ring.
        ellipse(cr, 0, 24, 5.5, 7);
        // Both ellipses run the same way round, so the default winding rule would fill the hole.
        // Even-odd leaves it open, and what lies behind shows through.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillStroke(cr, colour("red"), L);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
    }
    // The screw sits on the pivot and goes on top of both halves.
    ellipse(cr, 50, 46, 4, 4);
    fillStroke(cr, colour("yellow"), L * 0.6);
}

void dress(cairo_t* cr, double L) {
    // Hanger and a pink dress with a bow.
    cairo_move_to(cr, 50, 14);
    cairo_curve_to(cr, 50, 4, 62, 6, 58, 14);
    strokeOnly(cr, colour("greydark"), L);
    // The hanger is drawn before the dress, which then covers the middle of its lower bar.
    cairo_move_to(cr, 50, 14);
    cairo_line_to(cr, 20, 28);
    cairo_line_to(cr, 80, 28);
    cairo_close_path(cr);
    strokeOnly(cr, colour("greydark"), L);
    // The shoulders are at y = 24 and the waist at 46, from where the skirt widens to 80 units at
    // the hem.
    cairo_move_to(cr, 38, 24);
    cairo_line_to(cr, 62, 24);
    cairo_line_to(cr, 64, 46);
    cairo_curve_to(cr, 80, 60, 88, 80, 90, 92);
    cairo_line_to(cr, 10, 92);
    cairo_curve_to(cr, 12, 80, 20, 60, 36, 46);
    cairo_close_path(cr);
    fillStroke(cr, colour("pink"), L);
    cairo_move_to(cr, 36, 46);
    cairo_line_to(cr, 64, 46);
    strokeOnly(cr, ink, L);
    // Gives four dots, at x = 22, 38, 54 and 70; the next would be 86 and ends the loop.
    for (double x = 22; x < 84; x += 16) {
        ellipse(cr, x, 80, 3.5, 3.5);
        fillStroke(cr, colour("white"), 0);
    }
    // The loops of the bow lie on the waist line at y = 46 and overlap slightly in the middle, so
    // no knot is needed.
    ellipse(cr, 44, 46, 7, 5);
    fillStroke(cr, colour("pinkdark"), L * 0.7);
    ellipse(cr, 56, 46, 7, 5);
    fillStroke(cr, colour("pinkdark"), L * 0.7);
}

void camera(cairo_t* cr, double L) {
    // The top piece reaches down to y = 34 and the body starts at 28, so the body hides its lower
    // edge.
    roundRect(cr, 34, 18, 30, 16, 4);
    fillStroke(cr, colour("greydark"), L);
    roundRect(cr, 8, 28, 84, 58, 12);
    fillStroke(cr, colour("blue"), L);
    ellipse(cr, 50, 57, 20, 20);
    fillStroke(cr, colour("white"), L);
    ellipse(cr, 50, 57, 11, 11);
    fillStroke(cr, colour("ink"), 0);
    // The small highlight sits 4 units up and left of the lens centre. A line of 0 gives it no
    // outline.
    ellipse(cr, 46, 53, 3.5, 3.5);
    fillStroke(cr, colour("white"), 0);
    ellipse(cr, 78, 40, 5, 5);
    fillStroke(cr, colour("yellow"), L * 0.6);
}

void photo(cairo_t* cr, double L) {
    // A photo frame with the two babies' heads and a star.
    cairo_save(cr);
    // Frame and picture share a tilted system centred on (50, 52), so their parts can be given as
    // offsets from the middle.
    cairo_translate(cr, 50, 52);
    cairo_rotate(cr, -0.08);
    roundRect(cr, -42, -36, 84, 72, 6);
    fillStroke(cr, colour("wood"), L);
    // Leaves 10 units of wood on each side: half sizes of 42 and 36 become 32 and 26.
    roundRect(cr, -32, -26, 64, 52, 3);
    fillStroke(cr, colour("sky"), L * 0.8);
    ellipse(cr, -12, 6, 12, 12);
    fillStroke(cr, colour("skin"), L * 0.7);
    ellipse(cr, 13, 6, 12, 12);
    fillStroke(cr, colour("skin"), L * 0.7);
    // Flat ellipses over the top of the heads, drawn later so that they cover the upper edge.
    ellipse(cr, -12, -7, 12, 5);
    fillStroke(cr, colour("pink"), L * 0.6);
    ellipse(cr, 13, -7, 12, 5);
    fillStroke(cr, colour("blue"), L * 0.6);
    cairo_restore(cr);
    // Drawn after the restore, so the star stays upright while the frame is tilted.
    starPath(cr, 82, 16, 15, 7, 5);
    fillStroke(cr, colour("yellow"), L);
}

// The table is built on the first call and kept. Its keys are the names that icon() accepts, so
// renaming one makes requests for the old name fail. The lambdas bring functions with extra
// arguments, such as gear, to the common signature.
const std::map<std::string, IconFn>& icons() {
    static const std::map<std::string, IconFn> table = {
        {"gear", [](cairo_t* cr, double L) { gear(cr, L, colour("yellow"), false); }},
        {"gear_close", [](cairo_t* cr, double L) { gear(cr, L, colour("orange"), true); }},
        {"home",
         [](cairo_t* cr, double L) {
             roundRect(cr, 22, 44, 56, 44, 4);
             fillStroke(cr, colour("cream"), L);
             // The roof's base at y = 50 lies below the top of the walls at 44, so the two overlap
             // without a gap.
             cairo_move_to(cr, 10, 50);
             cairo_line_to(cr, 50, 12);
             cairo_line_to(cr, 90, 50);
             cairo_close_path(cr);
             fillStroke(cr, colour("red"), L);
             roundRect(cr, 42, 60, 16, 28, 3);
             fillStroke(cr, colour("wood"), L * 0.8);
         }},
        {"music_on", [](cairo_t* cr, double L) { note(cr, L); }},
        {"music_off",
         [](cairo_t* cr, double L) {
             // The note is drawn into a group and painted once at 0.55. Fading each stroke
             // separately would let the stems show through the heads.
             cairo_push_group(cr);
             note(cr, L);
             cairo_pop_group_to_source(cr);
             cairo_paint_with_alpha(cr, 0.55);
             // The slash is drawn outside the group and keeps its full strength. It is built twice
             // because each stroke uses up the path.
             cairo_move_to(cr, 14, 14);
             cairo_line_to(cr, 86, 86);
             strokeOnly(cr, ink, L * 4.5);
             cairo_move_to(cr, 14, 14);
             cairo_line_to(cr, 86, 86);
             strokeOnly(cr, colour("red"), L * 2.5);
         }},
        {"next",
         [](cairo_t* cr, double L) {
             // The shaft is 24 units high and the head 68, both centred on y = 50.
             cairo_move_to(cr, 14, 38);
             cairo_line_to(cr, 50, 38);
             cairo_line_to(cr, 50, 16);
             cairo_line_to(cr, 88, 50);
             cairo_line_to(cr, 50, 84);
             cairo_line_to(cr, 50, 62);
             cairo_line_to(cr, 14, 62);
             cairo_close_path(cr);
             fillStroke(cr, colour("white"), L);
         }},
        {"play",
         [](cairo_t* cr, double L) {
             // The three corners average to about x = 49, so the triangle looks centred although
             // its box lies to the right.
             cairo_move_to(cr, 32, 18);
             cairo_line_to(cr, 84, 50);
             cairo_line_to(cr, 32, 82);
             cairo_close_path(cr);
             fillStroke(cr, colour("white"), L);
         }},
        {"camera", [](cairo_t* cr, double L) { camera(cr, L); }},
        {"star",
         [](cairo_t* cr, double L) {
             // The centre is at 54 because the lower points of a five-pointed star reach less far
             // than the top one: the tips span y = 10 to about 90.
             starPath(cr, 50, 54, 44, 20, 5);
             fillStroke(cr, colour("yellow"), L);
         }},
        {"map",
         [](cairo_t* cr, double L) {
             cairo_move_to(cr, 8, 24);
             cairo_line_to(cr, 36, 14);
             cairo_line_to(cr, 64, 24);
             cairo_line_to(cr, 92, 14);
             cairo_line_to(cr, 92, 80);
             cairo_line_to(cr, 64, 90);
             cairo_line_to(cr, 36, 80);
             cairo_line_to(cr, 8, 90);
             cairo_close_path(cr);
             fillStroke(cr, colour("cream"), L);
             // The folds join the corners of the zigzag edges at x = 36 and 64, both in one path.
             cairo_move_to(cr, 36, 14);
             cairo_line_to(cr, 36, 80);
             cairo_move_to(cr, 64, 24);
             cairo_line_to(cr, 64, 90);
             strokeOnly(cr, ink, L * 0.7);
             dash(cr, 5);
             // The dashed route ends at (70, 48), close to the pin's tip at (76, 52).
             cairo_move_to(cr, 16, 76);
             cairo_curve_to(cr, 34, 50, 56, 76, 70, 48);
             strokeOnly(cr, colour("red"), L * 0.8);
             // Switches the dashes off for the outline of the pin.
             cairo_set_dash(cr, nullptr, 0, 0);
             cairo_move_to(cr, 76, 52);
             cairo_curve_to(cr, 60, 34, 66, 18, 76, 18);
             cairo_curve_to(cr, 86, 18, 92, 34, 76, 52);
             fillStroke(cr, colour("red"), L * 0.8);
             ellipse(cr, 76, 29, 4, 4);
             fillStroke(cr, colour("white"), 0);
         }},
        {"headset",
         [](cairo_t* cr, double L) {
             // With y pointing down, the angles from pi to 2 pi pass over the top, so this is the
             // band from (18, 52) to (82, 52). It is drawn twice, wide and then narrow, to give it
             // an edge.
             cairo_arc(cr, 50, 52, 32, M_PI, 2 * M_PI);
             strokeOnly(cr, ink, L * 2.6);
             cairo_arc(cr, 50, 52, 32, M_PI, 2 * M_PI);
             strokeOnly(cr, colour("greydark"), L * 1.2);
             roundRect(cr, 10, 46, 18, 30, 7);
             fillStroke(cr, colour("red"), L);
             roundRect(cr, 72, 46, 18, 30, 7);
             fillStroke(cr, colour("red"), L);
             // The microphone arm starts at (80, 76), the bottom of the right ear piece.
             cairo_move_to(cr, 80, 76);
             cairo_curve_to(cr, 80, 90, 66, 90, 56, 88);
             strokeOnly(cr, ink, L);
             ellipse(cr, 52, 88, 7, 5);
             fillStroke(cr, colour("greydark"), L * 0.7);
         }},
        {"shield",
         [](cairo_t* cr, double L) {
             cairo_move_to(cr, 50, 8);
             // The four curves mirror each other about x = 50; keep them in step when changing one
             // side.
             cairo_curve_to(cr, 64, 16, 78, 18, 88, 18);
             cairo_curve_to(cr, 88, 58, 74, 80, 50, 94);
             cairo_curve_to(cr, 26, 80, 12, 58, 12, 18);
             cairo_curve_to(cr, 22, 18, 36, 16, 50, 8);
             cairo_close_path(cr);
             fillStroke(cr, colour("green"), L);
             // Padlock.
             cairo_arc(cr, 50, 44, 11, M_PI, 2 * M_PI);
             strokeOnly(cr, ink, L * 1.3);
             // The lock body starts at y = 44, where the shackle's arc ends, and covers its two
             // ends.
             roundRect(cr, 34, 44, 32, 26, 5);
             fillStroke(cr, colour("yellow"), L);
             ellipse(cr, 50, 56, 4, 4);
             fillStroke(cr, ink, 0);
         }},
        {"cross",
         [](cairo_t* cr, double L) {
             cairo_move_to(cr, 28, 28);
             cairo_line_to(cr, 72, 72);
             cairo_move_to(cr, 72, 28);
             cairo_line_to(cr, 28, 72);
             // Both bars are in one path, so the ink of the whole cross goes down before any white
             // and no ink line cuts through the middle. The rim is (5 - 3) / 2 = 1 L wide.
             outlinedStroke(cr, ink, L * 5, colour("white"), L * 3);
         }},
        {"check",
         [](cairo_t* cr, double L) {
             cairo_move_to(cr, 20, 52);
             cairo_line_to(cr, 42, 74);
             cairo_line_to(cr, 82, 28);
             outlinedStroke(cr, ink, L * 5, colour("white"), L * 3);
         }},
        {"thumb",
         [](cairo_t* cr, double L) {
             roundRect(cr, 12, 44, 18, 44, 4);
             fillStroke(cr, colour("blue"), L);
             // The hand starts at x = 34, leaving a gap of 4 units beside the cuff, which ends at
             // 30.
             cairo_move_to(cr, 34, 46);
             cairo_line_to(cr, 50, 14);
             cairo_curve_to(cr, 62, 12, 62, 30, 58, 40);
             cairo_line_to(cr, 82, 40);
             cairo_curve_to(cr, 94, 42, 92, 56, 86, 58);
             cairo_curve_to(cr, 92, 64, 88, 72, 82, 74);
             cairo_curve_to(cr, 86, 80, 80, 88, 72, 88);
             cairo_line_to(cr, 34, 88);
             cairo_close_path(cr);
             fillStroke(cr, colour("skin"), L);
         }},
        {"heart",
         [](cairo_t* cr, double L) {
             // Size 80 around y = 56 puts the notch at 32 and the tip at 92.
             heartPath(cr, 50, 56, 80);
             fillStroke(cr, colour("red"), L);
         }},
        {"smile",
         [](cairo_t* cr, double L) {
             ellipse(cr, 50, 50, 42, 42);
             fillStroke(cr, colour("yellow"), L);
             ellipse(cr, 36, 40, 5, 7);
             fillStroke(cr, ink, 0);
             ellipse(cr, 64, 40, 5, 7);
             fillStroke(cr, ink, 0);
             // From 36 to 144 degrees with y pointing down, the arc passes through the bottom of
             // the circle and so curves like a smile.
             cairo_arc(cr, 50, 52, 22, 0.2 * M_PI, 0.8 * M_PI);
             strokeOnly(cr, ink, L * 1.2);
             ellipse(cr, 26, 58, 7, 4);
             fillStroke(cr, colour("cheek"), 0);
             ellipse(cr, 74, 58, 7, 4);
             fillStroke(cr, colour("cheek"), 0);
         }},
        {"clock",
         [](cairo_t* cr, double L) {
             ellipse(cr, 50, 50, 40, 40);
             fillStroke(cr, colour("white"), L);
             // Both hands start from the centre in one path. The upright one is 26 units long, the
             // other about 20.
             cairo_move_to(cr, 50, 50);
             cairo_line_to(cr, 50, 24);
             cairo_move_to(cr, 50, 50);
             cairo_line_to(cr, 68, 58);
             strokeOnly(cr, ink, L * 1.2);
         }},
        {"tub", [](cairo_t* cr, double L) { tub(cr, L); }},
        {"rattle", [](cairo_t* cr, double L) { rattle(cr, L); }},
        {"patch", [](cairo_t* cr, double L) { patch(cr, L); }},
        {"scissors", [](cairo_t* cr, double L) { scissors(cr, L); }},
        {"dress", [](cairo_t* cr, double L) { dress(cr, L); }},
        {"photo", [](cairo_t* cr, double L) { photo(cr, L); }},
    };
    return table;
}

}  // namespace

// Centres the icon on (cx, cy). An unknown name draws nothing and returns false. The size must be
// above zero because it is a divisor below. cairo_save does not put the current path aside, so
// callers should come with an empty one.
bool icon(cairo_t* cr, const std::string& name, double cx, double cy, double size) {
    auto it = icons().find(name);
    if (it == icons().end()) return false;
    cairo_save(cr);
    // Moves the origin to the box's top left corner: a centre of 200 and a size of 50 give 175.
    // The scale must follow this step, or the offset would be scaled too.
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / 100, size / 100);
    // The scale shrinks or widens lines as well, so the width is divided by it beforehand. At size
    // 50, L is 8 units, and half of that gives the usual 4 pixels.
    it->second(cr, kLine * 100 / size);
    cairo_restore(cr);
    return true;
}

}  // namespace artgen
