// Pictures of the dress-up and show screens: the wardrobe room, the two babies in their vests,
// and every item they can wear or hold (hair, dresses, shoes, hand-held things, toys), both as
// the worn picture that fits the baby's slot and as the list icon that shows the same item on a
// card.
//
// The worn pictures are drawn for the baby geometry below (picture 240 x 480): each slot of the
// layout "5.csb" is a box of the baby picture, and the worn picture fills that box exactly, so
// hair sits on the head, a dress on the body, shoes on the feet and the held item in the hand.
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

// ----- the baby (cairo coordinates of the 240 x 480 baby picture, y down) ----------------------

constexpr double kHeadX = 120, kHeadY = 150, kHeadR = 78;
// drawDress receives this height as its top, so the worn dress and the vest of dressBaby start at
// the same line. Moving it moves both, but kDressBox stays put and must still hold the whole
// dress.
constexpr double kShoulderY = 240;
// The hands are mirrored about the head's centre line: 120 - 88 = 32 and 120 + 88 = 208, both at
// height 330.
constexpr double kHandY = 330, kHandDx = 88;
// Shared by the bare feet of dressBaby and by wornShoes, so a shoe follows its foot when either
// value changes.
constexpr double kFootY = 452, kFootDx = 30;

// Slots as boxes of the baby picture: x, y (top-left, y down), w, h. "5.csb" places its slot
// nodes at the centres of these boxes with these content sizes.
struct Box {
    // x and y are subtracted from baby coordinates to get a position inside the box, while w and h
    // are the divisors that scale the box to the real picture size, so neither may be zero.
    double x, y, w, h;
};
// The head's centre lies at (120, 110) inside this box. The highest spike of style 6 reaches 1.4 *
// 78 = 109.2 above it, which leaves 0.8 units before the outline is added, so a taller style needs
// a taller box here and in the layout.
constexpr Box kHairBox{0, 40, 240, 200};
// The shoulders lie at (100, 35) in this box. The widest hem, 96 to each side, spans 4 to 196 of
// the 200 units, and the lowest scallop of style 1 ends at 35 + 180 = 215 of 230.
constexpr Box kDressBox{20, 205, 200, 230};
// The feet are centred at (60, 30) and (120, 30) in this box, before the small lift that wornShoes
// adds.
constexpr Box kShoesBox{30, 422, 180, 60};

// Expects a style of 1 or more: 0 would give index -1, because % keeps the sign in C++. Recipe
// input goes through style(), which ensures this. Colours repeat after ten, so style 11 takes the
// first colour again, while its shape comes from the default case of drawHair.
Rgba hairColour(int style) {
    static const uint32_t colours[] = {0x9a5b3a, 0xf2c14e, 0x3b2a2a, 0xd9572b, 0xf08a3c,
                                       0xf6d365, 0x7a4a2a, 0x5a3a22, 0x8a5230, 0xf5c542};
    return hex(colours[(style - 1) % 10]);
}

// Wobbly fringe line across the forehead, left to right, at height y.
void fringe(cairo_t* cr, double hx, double y, double r, int bumps) {
    // The fringe is slightly wider than the face, 1.02 r to each side. At the baby's r = 78 it
    // spans about 159 units, so 4 bumps are about 40 units wide each.
    const double left = hx - r * 1.02, right = hx + r * 1.02;
    const double step = (right - left) / bumps;
    // The points run from right to left, because hairCap calls this with its arc ending on the
    // right. Starting on the left would draw a line across the forehead and cross the outline over
    // itself.
    cairo_line_to(cr, right, y);
    // Bump i starts at its right end x0, which is where the previous bump stopped, and ends at x1.
    // The last one, i = 1, ends exactly at `left`, and the caller then closes the path.
    for (int i = bumps; i > 0; --i) {
        const double x0 = left + i * step, x1 = left + (i - 1) * step;
        // Both control points lie 0.22 r below the line, so a bump really hangs down three
        // quarters of that, about 0.165 r. This is the amount by which the hair comes lower than y
        // on the forehead.
        cairo_curve_to(cr, x0 - step * 0.25, y + r * 0.22, x1 + step * 0.25, y + r * 0.22, x1, y);
    }
}

// The cap of hair over the top of a head centred at (hx, hy), radius r.
void hairCap(cairo_t* cr, double hx, double hy, double r, Rgba c, int bumps = 4) {
    // The hairline is 0.38 r above the head's centre. The faces drawn under the hair keep their
    // eyes below the centre, so the fringe doesn't reach them.
    const double fy = hy - r * 0.38;
    // This is the angle at which the arc meets the hairline: asin(0.38 / 1.06) is about 21
    // degrees, so the arc runs from 201 to 339 degrees. The min keeps the argument within the
    // range of asin if the two factors are changed, as asin of more than 1 gives NaN.
    const double a = std::asin(std::min(1.0, (hy - fy) / (r * 1.06)));
    // cairo_arc joins a line from the current point when there is one, so a leftover path would
    // add a stray edge to the cap.
    cairo_new_path(cr);
    // With y pointing down, growing angles turn clockwise on the screen, so the arc climbs from
    // the left temple over the crown to the right temple. The radius of 1.06 r lets the hair stand
    // a little off the skull.
    cairo_arc(cr, hx, hy, r * 1.06, M_PI + a, 2 * M_PI - a);
    fringe(cr, hx, fy, r, bumps);
    cairo_close_path(cr);
    fillStroke(cr, c);
}

// A lock of hair hanging beside the face, from the temple down to `bottom`.
void sideLock(cairo_t* cr, double hx, double hy, double r, int side, double bottom, Rgba c) {
    // side is -1 for the left lock and 1 for the right one. It multiplies each horizontal offset,
    // so a single outline serves both sides of the face.
    const double x = hx + side * r * 0.98;
    // The lock starts at hy - 0.5 r, above the hairline at hy - 0.38 r. Callers draw the locks
    // first and hairCap afterwards, and the cap hides this upper end.
    cairo_move_to(cr, x - side * r * 0.12, hy - r * 0.5);
    cairo_curve_to(cr, x + side * r * 0.3, hy - r * 0.1, x + side * r * 0.32, bottom - r * 0.3,
                   x + side * r * 0.18, bottom);
    // The inner edge returns to just below the centre of the head and closes up to the temple, so
    // the lock covers only the rim of the cheek.
    cairo_curve_to(cr, x, bottom + r * 0.05, x - side * r * 0.12, bottom - r * 0.2,
                   x - side * r * 0.06, hy + r * 0.1);
    cairo_close_path(cr);
    fillStroke(cr, c);
}

// The knot is at (x, y) and s is the reach of one loop, so the bow is 2 s wide and 1.2 s high. The
// knot comes last because it covers the point where the two triangles meet.
void bow(cairo_t* cr, double x, double y, double s, Rgba c) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + side * s, y - s * 0.6);
        cairo_line_to(cr, x + side * s, y + s * 0.6);
        cairo_close_path(cr);
        fillStroke(cr, c, kLine * 0.8);
    }
    ellipse(cr, x, y, s * 0.28, s * 0.28);
    fillStroke(cr, lighter(c, 0.3), kLine * 0.8);
}

// s is nearly the radius of the whole flower: petals centred at 0.55 s with a radius of 0.42 s
// reach 0.97 s. They leave a hole of about 0.13 s in the middle, which the yellow centre of 0.35 s
// covers, so it must be drawn last.
void flowerAt(cairo_t* cr, double x, double y, double s, Rgba petal) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        ellipse(cr, x + std::cos(a) * s * 0.55, y + std::sin(a) * s * 0.55, s * 0.42, s * 0.42);
        fillStroke(cr, petal, kLine * 0.6);
    }
    ellipse(cr, x, y, s * 0.35, s * 0.35);
    fillStroke(cr, colour("yellow"), kLine * 0.6);
}

// Ten hair styles on a head centred at (hx, hy) with radius r. The face stays clear.
void drawHair(cairo_t* cr, int style, double hx, double hy, double r) {
    // In the cases below the order of drawing sets the depth. Tails, locks, curls, spikes and buns
    // come before hairCap, which hides where they are attached, while bows, flowers, the hat and
    // the crown come after it and lie on top.
    const Rgba c = hairColour(style);
    switch (style) {
        case 1:  // short brown hair with a tuft
            hairCap(cr, hx, hy, r, c, 5);
            // The tuft starts at 1.0 r, inside the cap that reaches 1.06 r, so it seems to grow
            // out of the hair. It is an open curve and is only stroked, in a darker tone that
            // shows against the cap.
            cairo_move_to(cr, hx - r * 0.1, hy - r * 1.0);
            cairo_curve_to(cr, hx - r * 0.2, hy - r * 1.35, hx + r * 0.3, hy - r * 1.35,
                           hx + r * 0.22, hy - r * 1.08);
            strokeOnly(cr, darker(c, 0.2), kLine * 1.5);
            break;
        case 2:  // blonde pigtails with pink bands
            for (int side : {-1, 1}) {
                // The pigtail's centre ends up 0.3 r below the head's centre and its top at hy -
                // 0.25 r, close to the band at hy - 0.28 r, so the band looks as if it ties the
                // hair.
                const double px = hx + side * r * 1.25, py = hy + r * 0.05;
                ellipse(cr, px, py + r * 0.25, r * 0.3, r * 0.55);
                fillStroke(cr, c);
                ellipse(cr, hx + side * r * 1.02, hy - r * 0.28, r * 0.14, r * 0.14);
                fillStroke(cr, colour("pinkdark"), kLine * 0.8);
            }
            hairCap(cr, hx, hy, r, c, 4);
            break;
        case 3:  // long black hair
            for (int side : {-1, 1})
                sideLock(cr, hx, hy, r, side, hy + r * 1.05, c);
            hairCap(cr, hx, hy, r, c, 3);
            break;
        case 4:  // red curls
            for (int i = 0; i < 11; ++i) {
                // The angles go from 0.92 pi to 2.08 pi, about 166 to 374 degrees in steps of 21.
                // The first and last curl therefore sit a quarter of r below the head's centre.
                // Neighbours are about 0.36 r apart and 0.52 r wide, so they overlap without gaps.
                const double a = M_PI * (0.92 + i * 1.16 / 10);
                ellipse(cr, hx + std::cos(a) * r * 1.0, hy + std::sin(a) * r * 1.0, r * 0.26,
                        r * 0.26);
                fillStroke(cr, c, kLine * 0.8);
            }
            hairCap(cr, hx, hy, r, c, 6);
            break;
        case 5: {  // orange ponytail with a blue bow
            // The tail leaves the head at the upper right and comes back to it at (0.8 r, -0.4 r).
            // Both ends lie inside the cap's radius, so the cap drawn next covers the join, and
            // the bow then marks it.
            cairo_move_to(cr, hx + r * 0.7, hy - r * 0.7);
            cairo_curve_to(cr, hx + r * 1.6, hy - r * 0.9, hx + r * 1.5, hy + r * 0.3,
                           hx + r * 1.25, hy + r * 0.6);
            cairo_curve_to(cr, hx + r * 1.1, hy + r * 0.1, hx + r * 1.05, hy - r * 0.3,
                           hx + r * 0.8, hy - r * 0.4);
            cairo_close_path(cr);
            fillStroke(cr, c);
            hairCap(cr, hx, hy, r, c, 4);
            bow(cr, hx + r * 0.85, hy - r * 0.72, r * 0.3, colour("bluedark"));
            break;
        }
        case 6: {  // spiky blond
            cairo_new_path(cr);
            for (int i = 0; i < 7; ++i) {
                // Seven spikes share the arc from 189 to 351 degrees, about 23 degrees each. The
                // middle one, i = 3, has its tip at 1.5 pi, which is straight up.
                const double a0 = M_PI * (1.05 + i * 0.9 / 7),
                             a1 = M_PI * (1.05 + (i + 1) * 0.9 / 7);
                const double am = (a0 + a1) / 2;
                // Each spike is a closed subpath of its own, and all seven are painted by one
                // fillStroke after the loop. Their feet at 0.9 r lie under the cap's edge at 1.06
                // r, which hides them.
                cairo_move_to(cr, hx + std::cos(a0) * r * 0.9, hy + std::sin(a0) * r * 0.9);
                cairo_line_to(cr, hx + std::cos(am) * r * 1.4, hy + std::sin(am) * r * 1.4);
                cairo_line_to(cr, hx + std::cos(a1) * r * 0.9, hy + std::sin(a1) * r * 0.9);
                cairo_close_path(cr);
            }
            fillStroke(cr, c);
            hairCap(cr, hx, hy, r, c, 6);
            break;
        }
        case 7:  // two buns
            for (int side : {-1, 1}) {
                // The buns reach 0.88 r + 0.34 r = 1.22 r above the head's centre, and their lower
                // parts disappear behind the cap drawn next.
                ellipse(cr, hx + side * r * 0.72, hy - r * 0.88, r * 0.34, r * 0.34);
                fillStroke(cr, c);
            }
            hairCap(cr, hx, hy, r, c, 4);
            break;
        case 8: {  // a cap over short hair
            hairCap(cr, hx, hy, r, c, 5);
            cairo_new_path(cr);
            // A half circle moved up by 0.3 r, so its top is at 1.3 r, where the small button
            // sits. Its flat edge is at hy - 0.3 r, above the lowest points of the fringe, so some
            // hair still shows under the hat.
            cairo_arc(cr, hx, hy - r * 0.3, r * 1.0, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillStroke(cr, colour("red"));
            // The peak runs from 1.25 r left of the centre to 0.15 r right of it, so the hat
            // points to the left.
            roundRect(cr, hx - r * 1.25, hy - r * 0.42, r * 1.4, r * 0.22, r * 0.1);
            fillStroke(cr, darker(colour("red"), 0.2));
            ellipse(cr, hx, hy - r * 1.3, r * 0.12, r * 0.08);
            fillStroke(cr, colour("white"), kLine * 0.6);
            starPath(cr, hx + r * 0.2, hy - r * 0.8, r * 0.22, r * 0.1, 5);
            fillStroke(cr, colour("yellow"), kLine * 0.6);
            break;
        }
        case 9:  // brown hair with a flower crown
            for (int side : {-1, 1})
                sideLock(cr, hx, hy, r, side, hy + r * 0.75, c);
            hairCap(cr, hx, hy, r, c, 4);
            for (int i = 0; i < 5; ++i) {
                // Five flowers from 207 to 333 degrees, 31.5 degrees apart. Dividing by 4, not 5,
                // puts the last one at the far end of the arc. Purple takes the even places, so
                // both ends and the middle are purple.
                const double a = M_PI * (1.15 + i * 0.7 / 4);
                flowerAt(cr, hx + std::cos(a) * r * 0.95, hy + std::sin(a) * r * 0.95, r * 0.2,
                         i % 2 ? colour("pink") : colour("purple"));
            }
            break;
        default: {  // golden hair with a princess crown
            for (int side : {-1, 1})
                sideLock(cr, hx, hy, r, side, hy + r * 0.95, c);
            hairCap(cr, hx, hy, r, c, 4);
            // The crown's base lies at hy - 0.75 r, well inside the hair, so no gap shows below
            // it. Its middle point is the highest at hy - 1.33 r, about 104 units at baby size,
            // within the 110 available above the head in kHairBox.
            const double cy = hy - r * 0.95, cw = r * 0.9;
            cairo_move_to(cr, hx - cw / 2, cy + r * 0.2);
            cairo_line_to(cr, hx - cw / 2, cy - r * 0.25);
            cairo_line_to(cr, hx - cw / 4, cy);
            cairo_line_to(cr, hx, cy - r * 0.38);
            cairo_line_to(cr, hx + cw / 4, cy);
            cairo_line_to(cr, hx + cw / 2, cy - r * 0.25);
            cairo_line_to(cr, hx + cw / 2, cy + r * 0.2);
            cairo_close_path(cr);
            fillStroke(cr, colour("gold"));
            ellipse(cr, hx, cy + r * 0.02, r * 0.08, r * 0.08);
            fillStroke(cr, colour("red"), kLine * 0.6);
            break;
        }
    }
}

// A dress or outfit on a body whose shoulders are centred at (cx, top), `s` = 1 at baby size.
void drawDress(cairo_t* cr, int style, double cx, double top, double s) {
    // Builds the outline shared by all outfits: neckline, short sleeves and a skirt or shirt edge.
    // hem is the length below the shoulders and hemHalf half the width there, both in baby units
    // before s is applied. It only makes the path, so a fillStroke must follow each call.
    auto torso = [&](double hem, double hemHalf) {
        cairo_move_to(cr, cx - 44 * s, top);
        cairo_line_to(cr, cx - 20 * s, top - 6 * s);
        cairo_curve_to(cr, cx - 10 * s, top + 8 * s, cx + 10 * s, top + 8 * s, cx + 20 * s,
                       top - 6 * s);
        cairo_line_to(cr, cx + 44 * s, top);
        cairo_line_to(cr, cx + 62 * s, top + 34 * s);  // sleeve
        cairo_line_to(cr, cx + 44 * s, top + 46 * s);
        cairo_line_to(cr, cx + hemHalf * s, top + hem * s);
        cairo_line_to(cr, cx - hemHalf * s, top + hem * s);
        cairo_line_to(cr, cx - 44 * s, top + 46 * s);
        cairo_line_to(cr, cx - 62 * s, top + 34 * s);
        cairo_close_path(cr);
    };
    // The shapes grow with s, but widths given as kLine don't, so an outfit on a small icon keeps
    // the outline weight of the other pictures. Straps and stripes are part of the cloth and do
    // use s. Any style above 3 ends in the default case.
    switch (style) {
        case 1: {  // pink party dress with hearts
            torso(172, 92);
            fillStroke(cr, colour("pink"));
            // Gives x = -80, -48, -16, 16, 48 and 80, six scallops. The step of 32 equals the
            // width of one scallop, so they touch side by side along the hem.
            for (double x = -80; x <= 80; x += 32) {
                ellipse(cr, cx + x * s, top + 172 * s, 16 * s, 8 * s);
                fillStroke(cr, colour("white"), kLine * 0.6);
            }
            roundRect(cr, cx - 48 * s, top + 62 * s, 96 * s, 14 * s, 6 * s);
            fillStroke(cr, colour("pinkdark"), kLine * 0.7);
            // The bow is centred on the sash, which runs from 62 to 76 below the shoulders: 62 +
            // 14 / 2 = 69.
            bow(cr, cx, top + 69 * s, 14 * s, colour("pinkdark"));
            for (double x : {-40.0, 0.0, 40.0}) {
                heartPath(cr, cx + x * s, top + 120 * s, 26 * s);
                fillStroke(cr, colour("red"), kLine * 0.6);
            }
            break;
        }
        case 2: {  // blue dungarees over a yellow shirt
            // The shirt is drawn first at full width. The blue panel is only 48 wide to each side,
            // so sleeves, shoulders and the sides of the shirt stay visible around it.
            torso(150, 62);
            fillStroke(cr, colour("yellow"));
            roundRect(cr, cx - 48 * s, top + 55 * s, 96 * s, 110 * s, 12 * s);
            fillStroke(cr, colour("bluedark"));
            for (int side : {-1, 1}) {
                // The straps lean inwards from 40 at the bib to 30 at the shoulder. Each button is
                // drawn after its strap so that it lies on top of it.
                cairo_move_to(cr, cx + side * 40 * s, top + 60 * s);
                cairo_line_to(cr, cx + side * 30 * s, top);
                strokeOnly(cr, colour("bluedark"), 10 * s);
                ellipse(cr, cx + side * 32 * s, top + 64 * s, 6 * s, 6 * s);
                fillStroke(cr, colour("yellow"), kLine * 0.5);
            }
            roundRect(cr, cx - 22 * s, top + 80 * s, 44 * s, 34 * s, 6 * s);
            fillStroke(cr, colour("blue"), kLine * 0.7);
            // A short line down the middle of the panel is all that suggests two trouser legs.
            cairo_move_to(cr, cx, top + 130 * s);
            cairo_line_to(cr, cx, top + 165 * s);
            strokeOnly(cr, ink, kLine * 0.7);
            break;
        }
        case 3: {  // yellow sundress with flowers
            torso(176, 96);
            fillStroke(cr, colour("yellow"));
            // i / 3 is the row and i % 3 the column. The second row is moved by 30, half the
            // column distance, so its flowers stand between those above: -75, -15 and 45 in the
            // first row, -45, 15 and 75 in the second. Colours alternate through both rows.
            for (int i = 0; i < 6; ++i)
                flowerAt(cr, cx + (-60 + (i % 3) * 60 + (i / 3) * 30 - 15) * s,
                         top + (95 + (i / 3) * 45) * s, 10 * s,
                         i % 2 ? colour("orange") : colour("white"));
            break;
        }
        // The shorts are drawn before the shirt, whose hem at 122 covers their waist at 100. On
        // the baby they reach from y = 340 to 410, while the pants drawn by dressBaby lie between
        // 350 and 398.
        default: {  // green sailor shirt and red shorts
            // Shorts wide enough to cover the baby's pants.
            cairo_move_to(cr, cx - 50 * s, top + 100 * s);
            cairo_line_to(cr, cx + 50 * s, top + 100 * s);
            cairo_line_to(cr, cx + 66 * s, top + 170 * s);
            cairo_line_to(cr, cx + 6 * s, top + 170 * s);
            cairo_line_to(cr, cx, top + 150 * s);
            cairo_line_to(cr, cx - 6 * s, top + 170 * s);
            cairo_line_to(cr, cx - 66 * s, top + 170 * s);
            cairo_close_path(cr);
            fillStroke(cr, colour("red"));
            torso(122, 52);
            fillStroke(cr, colour("green"));
            cairo_move_to(cr, cx - 22 * s, top - 4 * s);
            cairo_line_to(cr, cx, top + 34 * s);
            cairo_line_to(cr, cx + 22 * s, top - 4 * s);
            cairo_close_path(cr);
            fillStroke(cr, colour("white"), kLine * 0.7);
            for (double y : {60.0, 85.0}) {
                cairo_move_to(cr, cx - 46 * s, top + y * s);
                cairo_line_to(cr, cx + 46 * s, top + y * s);
                strokeOnly(cr, colour("white"), 6 * s);
            }
            // The star sits just above the tip of the white collar, which ends 34 below the
            // shoulders. It comes last, so the collar can't cover it.
            starPath(cr, cx, top + 30 * s, 9 * s, 4 * s, 5);
            fillStroke(cr, colour("yellow"), kLine * 0.5);
            break;
        }
    }
}

// One shoe centred at (x, y), `s` = 1 at baby size, toe pointing to `side` (1 right, -1 left).
void drawShoe(cairo_t* cr, int style, double x, double y, double s, int side) {
    static const char* colours[] = {"red",    "blue",  "pinkdark", "yellow", "greendark",
                                    "purple", "brown", "orange",   "white",  "teal"};
    // The colour repeats every ten styles and the shape every four, so the pair only repeats after
    // twenty. Style 6, for example, is purple with kind 5 % 4 = 1, a boot. As in hairColour, style
    // must be at least 1 to keep the index from going negative.
    const Rgba c = colour(colours[(style - 1) % 10]);
    const int kind = (style - 1) % 4;  // sneaker, boot, sandal, mary-jane
    // Moving and mirroring the axes has to be undone before returning, because wornShoes draws a
    // second shoe on the same context straight afterwards.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The shoe is described once with its toe to the right. A side of -1 flips the x axis and
    // gives the left shoe. s must not be zero, since the line width below is divided by it.
    cairo_scale(cr, side * s, s);
    // Cancels the scale for outlines: at s = 2 the width is halved here and doubled again by the
    // axes. The strap widths of 6 and 5 further down are not divided, so they grow with the shoe.
    const double line = kLine / s;
    if (kind == 1) {  // boot: a tall shaft
        // The shaft ends at y = 2, inside the foot part that is drawn next, so its lower edge is
        // hidden and the boot looks like one piece.
        roundRect(cr, -16, -34, 30, 36, 6);
        fillStroke(cr, c, line);
    }
    cairo_move_to(cr, -22, 12);
    cairo_curve_to(cr, -24, -10, -8, -16, 2, -12);
    cairo_curve_to(cr, 22, -10, 30, 0, 28, 12);
    cairo_close_path(cr);
    // A sandal gets a paler base so that its strap, drawn later in the full colour, stands out
    // from it.
    fillStroke(cr, kind == 2 ? lighter(c, 0.5) : c, line);
    // The sole runs from 24 behind the centre to 30 in front of it and covers the lower edge of
    // the upper, which ends at y = 12.
    roundRect(cr, -24, 8, 54, 8, 4);
    fillStroke(cr, kind == 0 ? colour("white") : darker(c, 0.3), line * 0.7);
    if (kind == 0) {  // laces
        for (double dx : {-6.0, 4.0}) {
            ellipse(cr, dx, -6, 3, 3);
            fillStroke(cr, colour("white"), line * 0.5);
        }
    } else if (kind == 2) {  // sandal straps
        cairo_move_to(cr, -14, -10);
        cairo_line_to(cr, 14, 6);
        strokeOnly(cr, c, 6);
    } else if (kind == 3) {  // buckle strap and a flower
        cairo_move_to(cr, -14, -8);
        cairo_line_to(cr, 12, -8);
        strokeOnly(cr, ink, 5);
        flowerAt(cr, 12, -2, 4, colour("white"));
    }
    cairo_restore(cr);
}

// A held item in a box of side `size` centred at (x, y); the grip sits near the centre.
void drawHeld(cairo_t* cr, int style, double x, double y, double size) {
    // The items are drawn in units of a hundredth of the box. Most of them extend much further up
    // than down from y, so callers place y below the middle of the space they have.
    const double u = size / 100.0;
    // Draws a handle from 20 units below the centre to len - 20 above it. The stick(50) of the
    // lollipop ends at y - 30 u, behind the candy, which is why the handle has to be drawn before
    // the head of the item.
    auto stick = [&](double len) {
        cairo_move_to(cr, x, y + 20 * u);
        cairo_line_to(cr, x, y + 20 * u - len * u);
        outlinedStroke(cr, ink, 8 * u + 2, colour("white"), 8 * u);
    };
    switch (style) {
        case 1:  // lollipop
            stick(50);
            // Starts with an empty path, so no part of the stick can be joined to the candy's
            // outline.
            cairo_new_path(cr);
            ellipse(cr, x, y - 34 * u, 22 * u, 22 * u);
            fillStroke(cr, colour("pink"));
            // The arc covers 288 of 360 degrees. The gap makes it read as a swirl instead of a
            // plain ring.
            cairo_arc(cr, x, y - 34 * u, 12 * u, 0, 1.6 * M_PI);
            strokeOnly(cr, colour("white"), 5 * u);
            break;
        case 2:  // ice cream
            // The cone, the two scoops and the cherry are drawn from bottom to top, and each
            // overlaps the one before it, so no gap shows between them.
            cairo_move_to(cr, x - 16 * u, y - 14 * u);
            cairo_line_to(cr, x + 16 * u, y - 14 * u);
            cairo_line_to(cr, x, y + 28 * u);
            cairo_close_path(cr);
            fillStroke(cr, colour("wood"));
            ellipse(cr, x, y - 22 * u, 20 * u, 16 * u);
            fillStroke(cr, colour("mint"));
            ellipse(cr, x, y - 40 * u, 14 * u, 12 * u);
            fillStroke(cr, colour("pink"));
            ellipse(cr, x + 2 * u, y - 54 * u, 5 * u, 5 * u);
            fillStroke(cr, colour("red"), kLine * 0.6);
            break;
        case 3:  // a flower
            cairo_move_to(cr, x, y + 24 * u);
            cairo_curve_to(cr, x - 6 * u, y, x + 6 * u, y - 10 * u, x, y - 28 * u);
            strokeOnly(cr, colour("greendark"), 6 * u);
            ellipse(cr, x + 10 * u, y, 10 * u, 5 * u);
            fillStroke(cr, colour("green"), kLine * 0.6);
            flowerAt(cr, x, y - 32 * u, 14 * u, colour("red"));
            break;
        case 4:  // balloon on a string
            // The string ends at y - 24 u, which is above the balloon's lowest point at y - 20 u,
            // so the balloon covers its end.
            cairo_move_to(cr, x, y + 10 * u);
            cairo_curve_to(cr, x + 8 * u, y - 4 * u, x - 8 * u, y - 14 * u, x, y - 24 * u);
            strokeOnly(cr, ink, 2.5);
            ellipse(cr, x, y - 44 * u, 20 * u, 24 * u);
            fillStroke(cr, colour("blue"));
            gloss(cr, x - 14 * u, y - 64 * u, 20 * u, 16 * u, 8 * u, 0.5);
            break;
        case 5:  // rattle
            icon(cr, "rattle", x, y - 14 * u, 70 * u);
            break;
        case 6: {  // baby bottle
            roundRect(cr, x - 14 * u, y - 26 * u, 28 * u, 50 * u, 8 * u);
            fillStroke(cr, colour("white"));
            // The contents share the bottom edge, width and corner radius of the bottle, so they
            // fit its rounded base exactly. Only the height differs, 26 against 50 units, which
            // makes the bottle look about half full.
            roundRect(cr, x - 14 * u, y - 2 * u, 28 * u, 26 * u, 8 * u);
            fillStroke(cr, colour("sky"), kLine * 0.6);
            roundRect(cr, x - 16 * u, y - 34 * u, 32 * u, 10 * u, 3 * u);
            fillStroke(cr, colour("pink"));
            ellipse(cr, x, y - 40 * u, 8 * u, 8 * u);
            fillStroke(cr, colour("orange"));
            break;
        }
        case 7:  // star wand
            stick(46);
            cairo_new_path(cr);
            starPath(cr, x, y - 36 * u, 22 * u, 10 * u, 5);
            fillStroke(cr, colour("yellow"));
            break;
        case 8: {  // umbrella
            // The shaft goes up to y - 30 u, a little past the scalloped edge of the canopy, so
            // its upper end is hidden once the canopy is filled.
            cairo_move_to(cr, x, y + 24 * u);
            cairo_line_to(cr, x, y - 30 * u);
            strokeOnly(cr, ink, 4 * u + 1);
            cairo_new_path(cr);
            cairo_arc(cr, x, y - 24 * u, 34 * u, M_PI, 2 * M_PI);
            // The arc stops at the right end of the canopy, so the four scallops are added from
            // right to left. For i = 3 the curve goes from x + 34 u to x + 17 u, and i = 0 ends at
            // x - 34 u, where the arc began. Each is 68 / 4 = 17 units wide.
            for (int i = 3; i >= 0; --i)
                cairo_curve_to(cr, x - 34 * u + (i + 0.75) * 17 * u, y - 30 * u,
                               x - 34 * u + (i + 0.25) * 17 * u, y - 30 * u,
                               x - 34 * u + i * 17 * u, y - 24 * u);
            cairo_close_path(cr);
            fillStroke(cr, colour("purple"));
            // This half circle starts at the foot of the shaft, (x, y + 24 u), and bends below it
            // to the left to form the hook of the handle.
            cairo_arc(cr, x - 6 * u, y + 24 * u, 6 * u, 0, M_PI);
            strokeOnly(cr, ink, 4 * u + 1);
            break;
        }
        case 9: {  // beach ball
            ellipse(cr, x, y - 12 * u, 28 * u, 28 * u);
            fillStroke(cr, colour("white"));
            const char* segs[] = {"red", "yellow", "blue"};
            // Each coloured wedge covers 60 degrees and starts 120 degrees after the last, so
            // three white wedges of the same size remain between them.
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, x, y - 12 * u);
                cairo_arc(cr, x, y - 12 * u, 28 * u, i * 2 * M_PI / 3, i * 2 * M_PI / 3 + M_PI / 3);
                cairo_close_path(cr);
                setColour(cr, colour(segs[i]));
                cairo_fill(cr);
            }
            // The wedges are filled up to the full radius and cover the inner half of the first
            // outline, so the circle is stroked again on top.
            ellipse(cr, x, y - 12 * u, 28 * u, 28 * u);
            strokeOnly(cr, ink, kLine);
            break;
        }
        default: {  // picture book
            roundRect(cr, x - 26 * u, y - 32 * u, 52 * u, 42 * u, 4 * u);
            fillStroke(cr, colour("orange"));
            cairo_move_to(cr, x, y - 32 * u);
            cairo_line_to(cr, x, y + 10 * u);
            strokeOnly(cr, ink, kLine * 0.7);
            starPath(cr, x - 13 * u, y - 12 * u, 8 * u, 4 * u, 5);
            fillStroke(cr, colour("yellow"), kLine * 0.5);
            heartPath(cr, x + 13 * u, y - 12 * u, 14 * u);
            fillStroke(cr, colour("red"), kLine * 0.5);
            break;
        }
    }
}

// A toy in a box of side `size` centred at (x, y), standing on the box's bottom.
void drawToy(cairo_t* cr, int style, double x, double y, double size) {
    // The units are 140ths of the box, so x and y plus or minus 70 u are its edges. Parts are
    // painted from back to front, and the later ones hide the joins of the earlier ones.
    const double u = size / 140.0;
    switch (style) {
        case 1: {  // teddy bear
            const Rgba fur = colour("brown"), light = colour("wood");
            // Feet, arms and ears come before the body and the head, which cover their inner
            // halves.
            for (int side : {-1, 1}) {
                ellipse(cr, x + side * 24 * u, y + 50 * u, 16 * u, 12 * u);
                fillStroke(cr, fur);
                ellipse(cr, x + side * 36 * u, y + 12 * u, 12 * u, 18 * u);
                fillStroke(cr, fur);
                ellipse(cr, x + side * 28 * u, y - 52 * u, 12 * u, 12 * u);
                fillStroke(cr, fur);
            }
            ellipse(cr, x, y + 20 * u, 32 * u, 36 * u);
            fillStroke(cr, fur);
            ellipse(cr, x, y + 24 * u, 18 * u, 20 * u);
            fillStroke(cr, light, kLine * 0.6);
            ellipse(cr, x, y - 30 * u, 30 * u, 28 * u);
            fillStroke(cr, fur);
            ellipse(cr, x, y - 22 * u, 12 * u, 9 * u);
            fillStroke(cr, light, kLine * 0.6);
            ellipse(cr, x, y - 25 * u, 4 * u, 3 * u);
            fillStroke(cr, ink, 0);
            for (int side : {-1, 1}) {
                ellipse(cr, x + side * 11 * u, y - 36 * u, 3.5 * u, 4 * u);
                fillStroke(cr, ink, 0);
            }
            // The neck lies where the head, ending at y - 2 u, overlaps the body, starting at y -
            // 16 u. The bow at y - 4 u covers that area and so has to follow both.
            bow(cr, x, y - 4 * u, 10 * u, colour("red"));
            break;
        }
        case 2: {  // rubber duck
            ellipse(cr, x + 6 * u, y + 30 * u, 46 * u, 28 * u);
            fillStroke(cr, colour("yellow"));
            ellipse(cr, x - 16 * u, y - 12 * u, 26 * u, 26 * u);
            fillStroke(cr, colour("yellow"));
            // The beak's flat side is at x - 40 u, inside the head's left edge at x - 42 u, so the
            // beak is attached without a gap.
            cairo_move_to(cr, x - 40 * u, y - 12 * u);
            cairo_line_to(cr, x - 62 * u, y - 4 * u);
            cairo_line_to(cr, x - 40 * u, y + 2 * u);
            cairo_close_path(cr);
            fillStroke(cr, colour("orange"));
            ellipse(cr, x - 20 * u, y - 18 * u, 4 * u, 5 * u);
            fillStroke(cr, ink, 0);
            cairo_move_to(cr, x + 2 * u, y + 24 * u);
            cairo_curve_to(cr, x + 18 * u, y + 40 * u, x + 36 * u, y + 30 * u, x + 36 * u,
                           y + 18 * u);
            strokeOnly(cr, darker(colour("yellow"), 0.25), kLine);
            break;
        }
        case 3: {  // toy car
            roundRect(cr, x - 56 * u, y + 4 * u, 112 * u, 36 * u, 12 * u);
            fillStroke(cr, colour("red"));
            // The cabin's lower edge is 2 units below the top of the body, so the two red shapes
            // overlap instead of leaving a slit between them.
            cairo_move_to(cr, x - 34 * u, y + 6 * u);
            cairo_line_to(cr, x - 20 * u, y - 24 * u);
            cairo_line_to(cr, x + 22 * u, y - 24 * u);
            cairo_line_to(cr, x + 38 * u, y + 6 * u);
            cairo_close_path(cr);
            fillStroke(cr, colour("red"));
            roundRect(cr, x - 20 * u, y - 18 * u, 18 * u, 20 * u, 3 * u);
            fillStroke(cr, colour("sky"), kLine * 0.6);
            roundRect(cr, x + 4 * u, y - 18 * u, 20 * u, 20 * u, 3 * u);
            fillStroke(cr, colour("sky"), kLine * 0.6);
            for (int side : {-1, 1}) {
                ellipse(cr, x + side * 32 * u, y + 42 * u, 15 * u, 15 * u);
                fillStroke(cr, colour("greydark"));
                ellipse(cr, x + side * 32 * u, y + 42 * u, 6 * u, 6 * u);
                fillStroke(cr, colour("white"), kLine * 0.5);
            }
            break;
        }
        case 4: {  // stacked blocks with letters
            const char* cols[] = {"blue", "green", "orange"};
            const char* letters[] = {"A", "B", "C"};
            // Centres of the blocks: two at the bottom and one in the middle above them. With
            // sides of 50 and centres 52 apart, both sideways and upwards, 2 units remain between
            // neighbours for the outlines.
            const double bx[] = {-26, 26, 0}, by[] = {30, 30, -22};
            for (int i = 0; i < 3; ++i) {
                roundRect(cr, x + bx[i] * u - 25 * u, y + by[i] * u - 25 * u, 50 * u, 50 * u,
                          6 * u);
                fillStroke(cr, colour(cols[i]));
                text(cr, letters[i], x + bx[i] * u, y + by[i] * u, 30 * u, colour("white"),
                     Align::Center, 3, ink);
            }
            break;
        }
        case 5: {  // big ball
            ellipse(cr, x, y + 8 * u, 50 * u, 50 * u);
            fillStroke(cr, colour("red"));
            // A clip can only be widened again by cairo_restore, so the save is needed: without
            // the pair, everything drawn afterwards would be cut to this ball.
            cairo_save(cr);
            ellipse(cr, x, y + 8 * u, 50 * u, 50 * u);
            cairo_clip(cr);
            // cairo_clip has used up the circle's path, so only this band is filled. It is 120
            // units wide against the ball's 100, and the clip gives its ends the curve of the
            // ball. It is centred on the ball, at y + 8 u.
            cairo_rectangle(cr, x - 60 * u, y - 2 * u, 120 * u, 20 * u);
            setColour(cr, colour("white"));
            cairo_fill(cr);
            cairo_restore(cr);
            // The band has painted over the outline at both sides, so the outline is drawn again.
            ellipse(cr, x, y + 8 * u, 50 * u, 50 * u);
            strokeOnly(cr, ink, kLine);
            starPath(cr, x, y + 8 * u, 12 * u, 5 * u, 5);
            fillStroke(cr, colour("yellow"), kLine * 0.6);
            gloss(cr, x - 34 * u, y - 38 * u, 40 * u, 26 * u, 12 * u, 0.45);
            break;
        }
        case 6: {  // rocking horse
            // Rocker, legs, body, neck, mane and saddle follow in this order. The legs start at y
            // + 10 u, inside the belly, so the body hides their upper ends, and their feet are
            // drawn over the rocker.
            cairo_move_to(cr, x - 56 * u, y + 44 * u);
            cairo_curve_to(cr, x - 20 * u, y + 62 * u, x + 20 * u, y + 62 * u, x + 56 * u,
                           y + 44 * u);
            outlinedStroke(cr, ink, 12 * u + 2 * kLine, colour("wood"), 12 * u);
            for (int side : {-1, 1}) {
                cairo_move_to(cr, x + side * 26 * u, y + 10 * u);
                cairo_line_to(cr, x + side * 34 * u, y + 50 * u);
                outlinedStroke(cr, ink, 8 * u + 2 * kLine, colour("white"), 8 * u);
            }
            ellipse(cr, x, y + 2 * u, 40 * u, 20 * u);
            fillStroke(cr, colour("white"));
            cairo_move_to(cr, x + 26 * u, y - 6 * u);
            cairo_line_to(cr, x + 38 * u, y - 46 * u);
            cairo_line_to(cr, x + 62 * u, y - 34 * u);
            cairo_line_to(cr, x + 44 * u, y + 4 * u);
            cairo_close_path(cr);
            fillStroke(cr, colour("white"));
            cairo_move_to(cr, x + 34 * u, y - 46 * u);
            cairo_curve_to(cr, x + 20 * u, y - 30 * u, x + 20 * u, y - 14 * u, x + 24 * u,
                           y - 2 * u);
            strokeOnly(cr, colour("pinkdark"), 8 * u);
            ellipse(cr, x + 46 * u, y - 36 * u, 3 * u, 3 * u);
            fillStroke(cr, ink, 0);
            roundRect(cr, x - 14 * u, y - 16 * u, 24 * u, 12 * u, 4 * u);
            fillStroke(cr, colour("red"), kLine * 0.6);
            break;
        }
        case 7: {  // drum
            // A cylinder made from three shapes: the bottom ellipse, then a rectangle that hides
            // its upper half, then the drumhead, which covers the rectangle's top edge. Any other
            // order would show lines across the drum.
            ellipse(cr, x, y + 40 * u, 46 * u, 14 * u);
            fillStroke(cr, colour("red"));
            cairo_rectangle(cr, x - 46 * u, y - 10 * u, 92 * u, 50 * u);
            fillStroke(cr, colour("red"));
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, x - 46 * u + i * 30 * u, y - 6 * u);
                cairo_line_to(cr, x - 32 * u + i * 30 * u, y + 38 * u);
                strokeOnly(cr, colour("yellow"), 4 * u);
            }
            ellipse(cr, x, y - 10 * u, 46 * u, 14 * u);
            fillStroke(cr, colour("cream"));
            for (int side : {-1, 1}) {
                cairo_move_to(cr, x + side * 10 * u, y - 20 * u);
                cairo_line_to(cr, x + side * 40 * u, y - 56 * u);
                strokeOnly(cr, colour("wood"), 6 * u);
                ellipse(cr, x + side * 42 * u, y - 58 * u, 7 * u, 7 * u);
                fillStroke(cr, colour("wood"), kLine * 0.6);
            }
            break;
        }
        case 8: {  // robot
            roundRect(cr, x - 30 * u, y - 4 * u, 60 * u, 54 * u, 8 * u);
            fillStroke(cr, colour("grey"));
            roundRect(cr, x - 24 * u, y - 52 * u, 48 * u, 42 * u, 8 * u);
            fillStroke(cr, colour("teal"));
            for (int side : {-1, 1}) {
                ellipse(cr, x + side * 10 * u, y - 32 * u, 6 * u, 6 * u);
                fillStroke(cr, colour("white"), kLine * 0.6);
                // The arm's centre is 38 units out and the arm is 12 wide, so it starts at 32,
                // leaving 2 units between it and the body's edge at 30.
                roundRect(cr, x + side * 38 * u - 6 * u, y + 2 * u, 12 * u, 34 * u, 5 * u);
                fillStroke(cr, colour("greydark"));
            }
            cairo_move_to(cr, x, y - 52 * u);
            cairo_line_to(cr, x, y - 64 * u);
            strokeOnly(cr, ink, 3);
            ellipse(cr, x, y - 66 * u, 5 * u, 5 * u);
            fillStroke(cr, colour("red"), kLine * 0.6);
            heartPath(cr, x, y + 22 * u, 20 * u);
            fillStroke(cr, colour("red"), kLine * 0.6);
            break;
        }
        case 9: {  // bunny
            for (int side : {-1, 1}) {
                // The ears reach down to y - 34 u, below the head's top at y - 47 u. The head is
                // drawn later and covers their lower ends.
                ellipse(cr, x + side * 12 * u, y - 58 * u, 9 * u, 24 * u);
                fillStroke(cr, colour("white"));
                ellipse(cr, x + side * 12 * u, y - 58 * u, 4 * u, 16 * u);
                setColour(cr, colour("pink"));
                cairo_fill(cr);
            }
            ellipse(cr, x, y + 26 * u, 34 * u, 30 * u);
            fillStroke(cr, colour("white"));
            ellipse(cr, x, y - 22 * u, 28 * u, 25 * u);
            fillStroke(cr, colour("white"));
            for (int side : {-1, 1}) {
                ellipse(cr, x + side * 10 * u, y - 26 * u, 3.5 * u, 4 * u);
                fillStroke(cr, ink, 0);
            }
            ellipse(cr, x, y - 16 * u, 4 * u, 3 * u);
            fillStroke(cr, colour("pinkdark"), 0);
            break;
        }
        default: {  // toy train
            // Boiler first, then the cab, which overlaps its right end. Window, nose, chimney and
            // wheels follow on top. Every style from 10 upwards gives this train.
            roundRect(cr, x - 56 * u, y + 2 * u, 70 * u, 36 * u, 6 * u);
            fillStroke(cr, colour("blue"));
            roundRect(cr, x - 8 * u, y - 30 * u, 40 * u, 68 * u, 6 * u);
            fillStroke(cr, colour("red"));
            roundRect(cr, x, y - 22 * u, 24 * u, 20 * u, 3 * u);
            fillStroke(cr, colour("sky"), kLine * 0.6);
            roundRect(cr, x + 32 * u, y + 6 * u, 24 * u, 32 * u, 4 * u);
            fillStroke(cr, colour("red"));
            roundRect(cr, x - 44 * u, y - 14 * u, 14 * u, 18 * u, 3 * u);
            fillStroke(cr, colour("greydark"));
            for (double dx : {-40.0, -6.0, 30.0}) {
                ellipse(cr, x + dx * u, y + 44 * u, 12 * u, 12 * u);
                fillStroke(cr, colour("yellow"));
            }
            break;
        }
    }
}

// ----- recipes ---------------------------------------------------------------------------------

int style(const Value& p) {
    // Raises a missing, zero or negative style to 1, which the colour lookups with (style - 1) %
    // 10 depend on. There is no upper limit: larger numbers wrap round for colours and shoe shapes
    // and take the default case for hair, dresses, held items and toys.
    return std::max(1, getInt(p, "style", 1));
}

// The baby in a white vest and pants, bare feet, a small curl of hair: {"gender": "nv" | "nan"}.
// Picture 240 x 480 (drawn to the picture's size).
bool dressBaby(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double sx = c.width() / 240.0, sy = c.height() / 480.0;
    // From here on coordinates are those of the 240 x 480 picture, whatever the canvas size. A
    // canvas of 480 x 960 simply doubles everything, outlines included. The scale isn't undone
    // before returning.
    cairo_scale(cr, sx, sy);
    // Only the exact value "nv", which is also the default, selects the pink trim and the heart.
    // Anything else gives the blue trim and the star.
    const bool girl = getString(p, "gender", "nv") == "nv";
    const Rgba skin = colour("skin");
    const Rgba trim = girl ? colour("pink") : colour("blue");
    const double cx = kHeadX;
    // Legs and bare feet.
    for (int side : {-1, 1}) {
        // The legs start at y = 380, under the pants that are drawn later and reach down to 398,
        // so their upper ends don't show. The feet follow the legs and cover the ankles.
        roundRect(cr, cx + side * 26 - 15, 380, 30, 70, 14);
        fillStroke(cr, skin);
        ellipse(cr, cx + side * kFootDx, kFootY, 22, 13);
        fillStroke(cr, skin);
    }
    // Arms down to the hands.
    for (int side : {-1, 1}) {
        // The arm begins at the shoulder, partly under the vest that is painted afterwards, and
        // stops 10 units above the hand's centre, where the circle of the hand covers its end.
        cairo_move_to(cr, cx + side * 50, kShoulderY + 12);
        cairo_curve_to(cr, cx + side * 72, kShoulderY + 30, cx + side * 82, kHandY - 40,
                       cx + side * kHandDx, kHandY - 10);
        outlinedStroke(cr, ink, 26 + 2 * kLine, skin, 26);
        ellipse(cr, cx + side * kHandDx, kHandY, 17, 17);
        fillStroke(cr, skin);
    }
    // Vest and pants.
    cairo_move_to(cr, cx - 48, kShoulderY);
    cairo_curve_to(cr, cx - 20, kShoulderY - 10, cx + 20, kShoulderY - 10, cx + 48, kShoulderY);
    cairo_line_to(cr, cx + 58, 370);
    cairo_line_to(cr, cx - 58, 370);
    cairo_close_path(cr);
    fillStroke(cr, colour("white"));
    roundRect(cr, cx - 60, 350, 120, 48, 20);
    fillStroke(cr, colour("white"));
    // The trim repeats the curve of the neckline 2 units lower, so the two must be changed
    // together.
    cairo_move_to(cr, cx - 48, kShoulderY + 2);
    cairo_curve_to(cr, cx - 20, kShoulderY - 8, cx + 20, kShoulderY - 8, cx + 48, kShoulderY + 2);
    strokeOnly(cr, trim, 6);
    if (girl) {
        heartPath(cr, cx, 300, 24);
        fillStroke(cr, trim, kLine * 0.6);
    } else {
        starPath(cr, cx, 300, 14, 6, 5);
        fillStroke(cr, trim, kLine * 0.6);
    }
    // Ears, head, neck.
    for (int side : {-1, 1}) {
        // The ears are placed at 0.98 of the head's radius and drawn before the head, so only
        // their outer halves remain visible.
        ellipse(cr, cx + side * kHeadR * 0.98, kHeadY + 10, 13, 16);
        fillStroke(cr, skin);
    }
    ellipse(cr, cx, kHeadY, kHeadR, kHeadR * 0.97);
    fillStroke(cr, skin);
    // A curl of baby hair on top.
    cairo_move_to(cr, cx - 6, kHeadY - kHeadR + 4);
    cairo_curve_to(cr, cx - 12, kHeadY - kHeadR - 26, cx + 26, kHeadY - kHeadR - 24, cx + 14,
                   kHeadY - kHeadR - 6);
    strokeOnly(cr, girl ? hex(0x9a5b3a) : hex(0x6b4a2e), 7);
    // Face: open eyes, cheeks, smile.
    for (int side : {-1, 1}) {
        const double ex = cx + side * 28, ey = kHeadY + 8;
        // dressLids computes the same eye centres, 28 to each side and 8 below the head's centre.
        // If the eyes are moved or enlarged here, the lids have to follow or the open eyes will
        // show behind them.
        ellipse(cr, ex, ey, 9, 11);
        fillStroke(cr, ink, 0);
        // The highlight is moved to the upper left in both eyes and isn't mirrored, so the light
        // seems to come from one side.
        ellipse(cr, ex - 3, ey - 4, 3, 3);
        setColour(cr, colour("white"));
        cairo_fill(cr);
        ellipse(cr, cx + side * 48, ey + 24, 11, 7);
        setColour(cr, colour("cheek"));
        cairo_fill(cr);
    }
    // The arc goes from 27 to 153 degrees. With y down this passes through the bottom of the
    // circle, which gives a smile.
    cairo_arc(cr, cx, kHeadY + 26, 17, 0.15 * M_PI, 0.85 * M_PI);
    strokeOnly(cr, ink, kLine);
    return true;
}

// Closed eyelids exactly over the eyes of dressBaby (same picture size).
bool dressLids(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    // Uses the same scale as dressBaby, so that the two pictures match when one is laid over the
    // other at equal size.
    cairo_scale(cr, c.width() / 240.0, c.height() / 480.0);
    for (int side : {-1, 1}) {
        const double ex = kHeadX + side * 28, ey = kHeadY + 8;
        // The skin patch is 4 units larger than the eye in both radii, 13 x 15 against 9 x 11, so
        // no dark rim of the eye remains. Its colour has to be the same as the face's. Nothing but
        // these patches and the lid lines is drawn.
        ellipse(cr, ex, ey, 13, 15);
        setColour(cr, colour("skin"));
        cairo_fill(cr);
        cairo_arc(cr, ex, ey - 2, 10, 0.1 * M_PI, 0.9 * M_PI);
        strokeOnly(cr, ink, kLine);
    }
    return true;
}

// Worn pictures, each filling its slot box of the baby picture.
bool wornHair(Canvas& c, const Value& p) {
    // Width and height are scaled separately, so the box always fills the canvas. A canvas with
    // proportions other than 240 x 200 would stretch the hair.
    cairo_scale(c.cr(), c.width() / kHairBox.w, c.height() / kHairBox.h);
    // Subtracting the box's corner turns baby coordinates into box coordinates: the head is at
    // (120 - 0, 150 - 40) = (120, 110). The full kHeadR is used, so the hair fits the drawn head.
    drawHair(c.cr(), style(p), kHeadX - kHairBox.x, kHeadY - kHairBox.y, kHeadR);
    return true;
}
// Places the shoulders at (120 - 20, 240 - 205) = (100, 35) of the box. At scale 1 the outfit then
// lies directly over the vest.
bool wornDress(Canvas& c, const Value& p) {
    cairo_scale(c.cr(), c.width() / kDressBox.w, c.height() / kDressBox.h);
    drawDress(c.cr(), style(p), kHeadX - kDressBox.x, kShoulderY - kDressBox.y, 1.0);
    return true;
}
// Draws a shoe at x = 60 and x = 120 of the box, with the toes pointing outwards. The lift of 2
// puts the bottom of the sole at 450 + 16 = 466 in the baby picture, just below the bare foot,
// which ends at 465.
bool wornShoes(Canvas& c, const Value& p) {
    cairo_scale(c.cr(), c.width() / kShoesBox.w, c.height() / kShoesBox.h);
    for (int side : {-1, 1})
        drawShoe(c.cr(), style(p), kHeadX + side * kFootDx - kShoesBox.x, kFootY - kShoesBox.y - 2,
                 1.0, side);
    return true;
}
bool wornHeld(Canvas& c, const Value& p) {
    // A little smaller and lower than the box, so tall things (a balloon) stay inside it.
    const double size = std::min(c.width(), c.height()) * 0.72;
    drawHeld(c.cr(), style(p), c.width() / 2.0, c.height() / 2.0 + size * 0.14, size);
    return true;
}
// The toy takes the shorter side in full and isn't stretched. It has no slot on the baby's body,
// so it uses none of the boxes above.
bool wornToy(Canvas& c, const Value& p) {
    drawToy(c.cr(), style(p), c.width() / 2.0, c.height() / 2.0, std::min(c.width(), c.height()));
    return true;
}

// A rounded card for a list icon.
void card(cairo_t* cr, double w, double h, Rgba fill) {
    // The margin of 3 on each side leaves room for the outline, half of which falls outside the
    // path.
    roundRect(cr, 3, 3, w - 6, h - 6, w * 0.18);
    fillStroke(cr, fill);
    gloss(cr, 3, 3, w - 6, h * 0.45, w * 0.18, 0.3);
}

// A list icon: the item on a card. {"kind": "hair" | "dress" | "shoes" | "held" | "toy",
// "style": n}.
bool itemIcon(Canvas& c, const Value& p) {
    // The icons are laid out as fractions of the canvas and leave the axes unscaled, so kLine has
    // the same width on each card whatever the item's scale.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const std::string kind = getString(p, "kind");
    const int n = style(p);
    card(cr, w, h, colour("cream"));
    if (kind == "hair") {
        // The style on a little face.
        const double r = w * 0.25, hx = w / 2, hy = h * 0.56;
        // The face has a quarter of the card's width as radius and sits at 56 % of the height,
        // leaving more space above it for tall hair. It must be drawn before drawHair, or the skin
        // would cover the fringe.
        ellipse(cr, hx, hy, r, r * 0.97);
        fillStroke(cr, colour("skin"), kLine * 0.7);
        for (int side : {-1, 1}) {
            ellipse(cr, hx + side * r * 0.36, hy + r * 0.1, r * 0.1, r * 0.13);
            fillStroke(cr, ink, 0);
        }
        cairo_arc(cr, hx, hy + r * 0.32, r * 0.22, 0.15 * M_PI, 0.85 * M_PI);
        strokeOnly(cr, ink, 2.5);
        drawHair(cr, n, hx, hy, r);
    } else if (kind == "dress") {
        // At w / 220 the widest dress, 192 units, takes about 87 % of the card's width.
        drawDress(cr, n, w / 2, h * 0.2, w / 220.0);
    } else if (kind == "shoes") {
        // The shoe is 54 units long, so at w / 80 it fills about two thirds of the card. One shoe,
        // pointing right, stands for the pair.
        drawShoe(cr, n, w * 0.5, h * 0.56, w / 80.0, 1);
    } else if (kind == "held") {
        drawHeld(cr, n, w / 2, h * 0.58, w * 0.9);
    } else if (kind == "toy") {
        drawToy(cr, n, w / 2, h * 0.5, w * 0.8);
    } else {
        // An unknown kind reports failure, but the empty card has been painted by then. Only this
        // recipe and categoryButton can return false, and a new kind has to be added to both.
        return false;
    }
    return true;
}

// The clear icon: a card with a red cross (take it off).
bool clearIcon(Canvas& c, const Value&) {
    card(c.cr(), c.width(), c.height(), colour("white"));
    icon(c.cr(), "cross", c.width() / 2.0, c.height() / 2.0, c.width() * 0.6);
    return true;
}

// A category button of the tool panel: the category's item on a round button. {"kind", "color"}.
bool categoryButton(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    // The 4 units taken from the radius keep the outline inside the canvas.
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 4;
    ellipse(cr, w / 2, h / 2, r, r);
    fillStroke(cr, colour(getString(p, "color", "pink")));
    gloss(cr, w / 2 - r * 0.8, h / 2 - r * 0.9, r * 1.6, r * 0.9, r * 0.45, 0.35);
    // The white disc leaves a coloured ring of 0.22 r, and it gives the item the same background
    // whatever colour the button has.
    ellipse(cr, w / 2, h / 2, r * 0.78, r * 0.78);
    fillStroke(cr, colour("white"), kLine * 0.7);
    const std::string kind = getString(p, "kind");
    // Unlike itemIcon, the button takes no style from the recipe: it always shows hair style 2 and
    // style 1 of the other kinds. The sizes depend on r, so the items stay in proportion to the
    // disc.
    if (kind == "hair") {
        const double hr = r * 0.36, hx = w / 2, hy = h * 0.56;
        ellipse(cr, hx, hy, hr, hr);
        fillStroke(cr, colour("skin"), kLine * 0.7);
        drawHair(cr, 2, hx, hy, hr);
    } else if (kind == "dress") {
        drawDress(cr, 1, w / 2, h * 0.27, r / 130.0);
    } else if (kind == "shoes") {
        drawShoe(cr, 1, w / 2, h * 0.56, r / 46.0, 1);
    } else if (kind == "held") {
        drawHeld(cr, 1, w / 2, h * 0.58, r * 1.2);
    } else if (kind == "toy") {
        drawToy(cr, 1, w / 2, h * 0.52, r * 1.25);
    } else {
        return false;
    }
    return true;
}

// The wardrobe room: striped wallpaper, a wooden floor, a wardrobe and a mirror at the sides,
// bunting across the top. Kept clear in the middle band where the babies stand.
bool room(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double floorY = h * 0.65;  // high enough that the babies stand on it when cropped
    setColour(cr, colour("lilac"));
    cairo_paint(cr);
    // A light stripe of 32 every 64 units over the lilac paint. The stripes stop at floorY, and a
    // last one that runs over the right edge is simply cut off.
    for (double x = 0; x < w; x += 64) {
        cairo_rectangle(cr, x, 0, 32, floorY);
        setColour(cr, lighter(colour("lilac"), 0.45));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    setColour(cr, colour("wood"));
    cairo_fill(cr);
    // The gaps between boards are fixed at 34 units and don't depend on the room's size, so a
    // taller picture gets more boards, not wider ones.
    for (double y = floorY + 30; y < h; y += 34) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        strokeOnly(cr, darker(colour("wood"), 0.15), 3);
    }
    cairo_move_to(cr, 0, floorY);
    cairo_line_to(cr, w, floorY);
    strokeOnly(cr, ink, kLine);
    // A round rug where the babies stand.
    ellipse(cr, w * 0.42, floorY + 70, w * 0.3, 60);
    fillStroke(cr, colour("pink"));
    // The inner oval shares the centre of the rug, which lies left of the middle at 0.42 of the
    // width, and turns the rest of it into a border.
    ellipse(cr, w * 0.42, floorY + 70, w * 0.24, 44);
    fillStroke(cr, lighter(colour("pink"), 0.4), kLine * 0.6);
    // Wardrobe at the left edge.
    roundRect(cr, -20, floorY - 420, 150, 440, 12);
    fillStroke(cr, colour("brown"));
    // The door line is in the middle of the cupboard, which runs from -20 to 130 and so starts
    // beyond the left edge: (-20 + 130) / 2 = 55. The knobs lie 13 to either side of it.
    cairo_move_to(cr, 55, floorY - 410);
    cairo_line_to(cr, 55, floorY + 10);
    strokeOnly(cr, ink, kLine);
    for (double x : {42.0, 68.0}) {
        ellipse(cr, x, floorY - 200, 6, 6);
        fillStroke(cr, colour("gold"), kLine * 0.6);
    }
    // A mirror at the right edge.
    ellipse(cr, w - 60, floorY - 250, 70, 110);
    fillStroke(cr, colour("gold"));
    // The glass is 14 units narrower and 16 lower than the gold oval on each side, which leaves
    // the frame. The oval reaches 10 units past the right edge, so the mirror is slightly cut off
    // there.
    ellipse(cr, w - 60, floorY - 250, 56, 94);
    fillStroke(cr, colour("sky"), kLine * 0.6);
    gloss(cr, w - 100, floorY - 330, 50, 60, 20, 0.6);
    // Bunting.
    const char* flags[] = {"pink", "yellow", "blue", "green", "orange", "purple"};
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, w * 0.3, 90, w * 0.7, 90, w, 40);
    strokeOnly(cr, ink, 3);
    // Fifteen flags at sixteenths of the width. Starting at 1 and stopping before 16 keeps them
    // off the two ends of the string. The colours repeat every six, beginning with yellow because
    // i starts at 1.
    for (int i = 1; i < 16; ++i) {
        const double t = i / 16.0;
        const double x = t * w;
        const double y = 40 + 4 * 50 * t * (1 - t) * 0.75 * 1.33;
        cairo_move_to(cr, x - 18, y);
        cairo_line_to(cr, x + 18, y);
        cairo_line_to(cr, x, y + 40);
        cairo_close_path(cr);
        fillStroke(cr, colour(flags[i % 6]), kLine * 0.7);
    }
    return true;
}

// The strip behind the item list: a light rounded panel.
bool listStrip(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    // The panel is wider than the canvas and ends 44 units beyond it, so its right corners and
    // right outline are cut off and it seems to continue past the edge.
    roundRect(cr, 4, 4, c.width() + 40, c.height() - 8, 28);
    setColour(cr, hex(0xffffff, 0.85));
    // cairo_fill would clear the path. The preserving form keeps it for the outline stroked next.
    cairo_fill_preserve(cr);
    strokeOnly(cr, colour("pinkdark"), kLine);
    return true;
}

// These objects tie each recipe name to its function when they are constructed as the program
// starts. The names are what artwork descriptions have to use, so renaming one breaks its users
// without a compile error. Nothing here is visible from outside, so a linker may drop the whole
// object if it is put into a static library.
const RecipeRegistrar kDressupRoom("dressup_room", room);
const RecipeRegistrar kDressupBaby("dressup_baby", dressBaby);
const RecipeRegistrar kDressupLids("dressup_lids", dressLids);
const RecipeRegistrar kDressupHair("dressup_hair", wornHair);
const RecipeRegistrar kDressupDress("dressup_dress", wornDress);
const RecipeRegistrar kDressupShoes("dressup_shoes", wornShoes);
const RecipeRegistrar kDressupHeld("dressup_held", wornHeld);
const RecipeRegistrar kDressupToy("dressup_toy", wornToy);
const RecipeRegistrar kDressupIcon("dressup_icon", itemIcon);
const RecipeRegistrar kDressupClear("dressup_clear", clearIcon);
const RecipeRegistrar kDressupCategory("dressup_category", categoryButton);
const RecipeRegistrar kDressupStrip("dressup_strip", listStrip);

}  // namespace

}  // namespace artgen
