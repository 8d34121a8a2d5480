// Pictures of the more-games buttons and the app teaser: the round button with a window in the
// middle (a game picture turns behind it), the seven little game pictures, the teaser's card,
// the frame of its app picture and its "get it" button.
#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Json.h"
#include "Recipes.h"

namespace artgen {

namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

constexpr double kPi = 3.14159265358979;

// A round button with a round window cut out of its middle, four coloured dots on the ring
// and a yellow "+" badge: {"color": ring colour, "window": window radius / button radius}.
bool button(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double r = std::min(w, h) / 2 - kLine, cx = w / 2, cy = h / 2;
    const double win = r * getNumber(p, "window", 0.62);
    const Rgba ring = colour(getString(p, "color", "purple"));
    // Drop shadow, then the ring with the window cut out.
    ellipse(cr, cx, cy + kLine * 0.8, r, r);
    ellipse(cr, cx, cy + kLine * 0.8, win, win);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, darker(ring, 0.35));
    cairo_fill(cr);
    ellipse(cr, cx, cy, r, r);
    ellipse(cr, cx, cy, win, win);
    fillStroke(cr, ring);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A soft shine on the top of the ring.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, (r + win) / 2, kPi * 1.15, kPi * 1.85);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeOnly(cr, {1, 1, 1, 0.45}, (r - win) * 0.35);
    // Four bright dots round the ring, like the apps of a phone.
    const char* dots[] = {"red", "yellow", "green", "sky"};
    for (int i = 0; i < 4; ++i) {
        const double a = kPi * (0.75 + i * 0.5);
        const double d = (r + win) / 2;
        ellipse(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, (r - win) * 0.2, (r - win) * 0.2);
        fillStroke(cr, colour(dots[i]), kLine * 0.45);
    }
    // The "+" badge at the top right: there is more.
    const double br = r * 0.3, bx = cx + r * 0.72, by = cy - r * 0.72;
    ellipse(cr, bx, by, br, br);
    fillStroke(cr, colour("yellow"), kLine * 0.7);
    cairo_move_to(cr, bx - br * 0.5, by);
    cairo_line_to(cr, bx + br * 0.5, by);
    cairo_move_to(cr, bx, by - br * 0.5);
    cairo_line_to(cr, bx, by + br * 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outlinedStroke(cr, ink, br * 0.5, colour("white"), br * 0.28);
    return true;
}

// One little game picture on a coloured disc: {"game": ball, car, duck, puzzle, rocket, star
// or fish, "color": the disc's colour}. The thing is drawn small in the middle: only the
// middle shows through the button's window.
bool game(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
    const double R = std::min(w, h) / 2;
    const double s = R * 0.56;  // the thing's half size
    const double line = 2.0;
    ellipse(cr, cx, cy, R, R);
    setColour(cr, colour(getString(p, "color", "sky")));
    cairo_fill(cr);
    const std::string kind = getString(p, "game", "ball");
    if (kind == "ball") {
        ellipse(cr, cx, cy, s, s);
        fillStroke(cr, colour("white"), line);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, s - line / 2, kPi * (i * 2 / 3.0), kPi * (i * 2 / 3.0 + 1 / 3.0));
            cairo_close_path(cr);
            setColour(cr, colour(i == 0 ? "red" : i == 1 ? "blue" : "yellow"));
            cairo_fill(cr);
        }
        ellipse(cr, cx, cy, s, s);
        strokeOnly(cr, ink, line);
    } else if (kind == "car") {
        roundRect(cr, cx - s, cy - s * 0.2, 2 * s, s * 0.7, s * 0.2);
        fillStroke(cr, colour("red"), line);
        roundRect(cr, cx - s * 0.55, cy - s * 0.7, s * 1.1, s * 0.6, s * 0.2);
        fillStroke(cr, colour("red"), line);
        roundRect(cr, cx - s * 0.4, cy - s * 0.58, s * 0.8, s * 0.38, s * 0.1);
        fillStroke(cr, colour("sky"), line * 0.7);
        for (double fx : {-0.55, 0.55}) {
            ellipse(cr, cx + fx * s, cy + s * 0.5, s * 0.3, s * 0.3);
            fillStroke(cr, colour("greydark"), line);
        }
    } else if (kind == "duck") {
        ellipse(cr, cx - s * 0.05, cy + s * 0.3, s * 0.9, s * 0.55);
        fillStroke(cr, colour("yellow"), line);
        ellipse(cr, cx + s * 0.35, cy - s * 0.35, s * 0.45, s * 0.45);
        fillStroke(cr, colour("yellow"), line);
        cairo_move_to(cr, cx + s * 0.75, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 1.05, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.75, cy - s * 0.15);
        cairo_close_path(cr);
        fillStroke(cr, colour("orange"), line * 0.8);
        ellipse(cr, cx + s * 0.42, cy - s * 0.45, s * 0.08, s * 0.08);
        setColour(cr, ink);
        cairo_fill(cr);
    } else if (kind == "puzzle") {
        // A jigsaw piece: a square with a knob on its top and one on its right.
        const double a = s * 1.35, k = s * 0.3;
        const double l = cx - a / 2 - k / 2, t = cy - a / 2 + k / 2, r = l + a, b = t + a;
        const double mx = (l + r) / 2, my = (t + b) / 2;
        cairo_move_to(cr, l, t);
        cairo_line_to(cr, mx - k, t);
        cairo_arc(cr, mx, t, k, kPi, 2 * kPi);
        cairo_line_to(cr, r, t);
        cairo_line_to(cr, r, my - k);
        cairo_arc(cr, r, my, k, -kPi / 2, kPi / 2);
        cairo_line_to(cr, r, b);
        cairo_line_to(cr, l, b);
        cairo_close_path(cr);
        fillStroke(cr, colour("green"), line);
    } else if (kind == "rocket") {
        cairo_move_to(cr, cx - s * 0.35, cy + s * 0.55);
        cairo_line_to(cr, cx - s * 0.75, cy + s * 0.85);
        cairo_line_to(cr, cx - s * 0.35, cy + s * 0.1);
        cairo_close_path(cr);
        fillStroke(cr, colour("red"), line * 0.8);
        cairo_move_to(cr, cx + s * 0.35, cy + s * 0.55);
        cairo_line_to(cr, cx + s * 0.75, cy + s * 0.85);
        cairo_line_to(cr, cx + s * 0.35, cy + s * 0.1);
        cairo_close_path(cr);
        fillStroke(cr, colour("red"), line * 0.8);
        ellipse(cr, cx, cy + s * 0.9, s * 0.2, s * 0.25);
        fillStroke(cr, colour("orange"), line * 0.6);
        ellipse(cr, cx, cy, s * 0.42, s * 0.95);
        fillStroke(cr, colour("white"), line);
        ellipse(cr, cx, cy - s * 0.15, s * 0.2, s * 0.2);
        fillStroke(cr, colour("sky"), line * 0.7);
    } else if (kind == "star") {
        starPath(cr, cx, cy + s * 0.05, s * 1.05, s * 0.45, 5);
        fillStroke(cr, colour("yellow"), line);
        ellipse(cr, cx - s * 0.18, cy - s * 0.02, s * 0.07, s * 0.1);
        ellipse(cr, cx + s * 0.18, cy - s * 0.02, s * 0.07, s * 0.1);
        setColour(cr, ink);
        cairo_fill(cr);
    } else {  // fish
        cairo_move_to(cr, cx - s * 0.45, cy);
        cairo_line_to(cr, cx - s * 1.0, cy - s * 0.5);
        cairo_line_to(cr, cx - s * 1.0, cy + s * 0.5);
        cairo_close_path(cr);
        fillStroke(cr, colour("orange"), line * 0.8);
        ellipse(cr, cx + s * 0.1, cy, s * 0.75, s * 0.5);
        fillStroke(cr, colour("orange"), line);
        ellipse(cr, cx + s * 0.45, cy - s * 0.1, s * 0.1, s * 0.1);
        setColour(cr, ink);
        cairo_fill(cr);
    }
    return true;
}

// The teaser's card: a white rounded card with a little pointer on its left edge that points
// at the button it comes out of.
bool card(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double tip = getNumber(p, "pointer", 18);
    const double x = tip + kLine, y = kLine, cw = w - x - kLine, ch = h - 2 * kLine;
    roundRect(cr, x, y + kLine * 0.8, cw, ch - kLine * 0.8, 18);
    setColour(cr, {0, 0, 0, 0.15});
    cairo_fill(cr);
    cairo_new_path(cr);
    roundRect(cr, x, y, cw, ch - kLine, 18);
    cairo_move_to(cr, x + 1, h * 0.62 - tip * 0.7);
    cairo_line_to(cr, kLine, h * 0.7);
    cairo_line_to(cr, x + 1, h * 0.62 + tip * 0.4);
    cairo_close_path(cr);
    fillStroke(cr, colour("white"));
    roundRect(cr, x + 3, y + 3, cw - 6, ch - kLine - 6, 15);
    strokeOnly(cr, lighter(colour(getString(p, "color", "purple")), 0.3), kLine);
    return true;
}

// A rounded frame for an app's picture, open in the middle: {"color"}.
bool frame(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), b = std::min(w, h) * 0.1;
    roundRect(cr, kLine / 2, kLine / 2, w - kLine, h - kLine, w * 0.22);
    roundRect(cr, b, b, w - 2 * b, h - 2 * b, w * 0.16);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, colour(getString(p, "color", "yellow")), kLine * 0.7);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    return true;
}

// A round green "get it" button with a white arrow pointing down into a tray.
bool get(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - kLine;
    const double cx = w / 2, cy = h / 2;
    const Rgba fill = colour(getString(p, "color", "green"));
    ellipse(cr, cx, cy + kLine * 0.7, r, r);
    setColour(cr, darker(fill, 0.35));
    cairo_fill(cr);
    ellipse(cr, cx, cy, r, r);
    fillStroke(cr, fill);
    gloss(cr, cx - r * 0.7, cy - r * 0.85, r * 1.4, r * 0.7, r * 0.35, 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx, cy - r * 0.5);
    cairo_line_to(cr, cx, cy + r * 0.2);
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.05);
    cairo_line_to(cr, cx, cy + r * 0.25);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.05);
    cairo_move_to(cr, cx - r * 0.45, cy + r * 0.3);
    cairo_line_to(cr, cx - r * 0.45, cy + r * 0.5);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.5);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.3);
    outlinedStroke(cr, ink, r * 0.3, colour("white"), r * 0.16);
    return true;
}

const RecipeRegistrar kMoreGamesButton("moregames_button", button);
const RecipeRegistrar kMoreGamesGame("moregames_game", game);
const RecipeRegistrar kMoreGamesCard("moregames_card", card);
const RecipeRegistrar kMoreGamesFrame("moregames_frame", frame);
const RecipeRegistrar kMoreGamesGet("moregames_get", get);

}  // namespace

}  // namespace artgen
