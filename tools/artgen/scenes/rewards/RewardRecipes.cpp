// Pictures of the rewards: medals and their grey covers, the padlock badge, trophies and their
// silhouettes, the trophy room, the album's cards and card back, the calendar's day tiles and
// flags, the glow rays of the celebrations and the round buttons that open them from home.
#include <cmath>

#include "Canvas.h"
#include "Icons.h"
#include "Json.h"
#include "Recipes.h"

namespace artgen {

namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

// A round medal on a red-blue ribbon, a star in the middle and the medal's number of small
// stars around it: {"color", "stars", "grey"}.
bool medal(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool grey = getBool(p, "grey");
    const Rgba base = grey ? Rgba{0.55, 0.55, 0.6, 0.85} : colourParam(p, "color", "gold");
    // Ribbon tails.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, w / 2 + side * w * 0.08, h * 0.05);
        cairo_line_to(cr, w / 2 + side * w * 0.34, h * 0.05);
        cairo_line_to(cr, w / 2 + side * w * 0.16, h * 0.48);
        cairo_line_to(cr, w / 2 - side * w * 0.02, h * 0.48);
        cairo_close_path(cr);
        fillStroke(cr, grey ? Rgba{0.45, 0.45, 0.5, 0.85} : colour(side < 0 ? "red" : "blue"));
    }
    const double r = std::min(w, h * 0.62) / 2 - kLine;
    const double cy = h - r - kLine * 1.5;
    ellipse(cr, w / 2, cy, r, r);
    fillStroke(cr, base);
    ellipse(cr, w / 2, cy, r * 0.74, r * 0.74);
    fillStroke(cr, grey ? Rgba{0.65, 0.65, 0.7, 0.85} : lighter(base, 0.35), kLine * 0.6);
    starPath(cr, w / 2, cy, r * 0.5, r * 0.22, 5);
    fillStroke(cr, grey ? Rgba{0.75, 0.75, 0.8, 0.9} : colour("white"), kLine * 0.6);
    const int stars = static_cast<int>(getNumber(p, "stars", 1));
    for (int i = 0; i < stars; ++i) {
        const double a = M_PI * (0.75 + 0.5 * (stars == 1 ? 0.5 : double(i) / (stars - 1)));
        starPath(cr, w / 2 + std::cos(a) * r * 0.87, cy - std::sin(a) * r * 0.87, r * 0.13,
                 r * 0.06, 5);
        fillStroke(cr, grey ? Rgba{0.8, 0.8, 0.85, 0.9} : colour("yellow"), kLine * 0.4);
    }
    if (!grey) gloss(cr, w / 2 - r * 0.7, cy - r * 0.9, r * 1.4, r * 0.7, r * 0.35, 0.3);
    return true;
}

// A small padlock: the badge on an item that a medal still holds back.
bool padlock(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_arc(cr, w / 2, h * 0.4, w * 0.26, M_PI, 0);
    outlinedStroke(cr, ink, w * 0.16, colour("grey"), w * 0.09);
    roundRect(cr, w * 0.14, h * 0.4, w * 0.72, h * 0.54, w * 0.12);
    fillStroke(cr, colour("gold"));
    ellipse(cr, w / 2, h * 0.62, w * 0.08, w * 0.08);
    setColour(cr, ink);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 - w * 0.03, h * 0.64, w * 0.06, h * 0.16);
    cairo_fill(cr);
    return true;
}

// A cup on a stand with two handles and an icon on its belly: {"color", "icon", "grey"}. The
// grey version is the silhouette of a trophy not yet won.
bool trophy(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool grey = getBool(p, "grey");
    const Rgba base = grey ? Rgba{0.6, 0.6, 0.65, 0.7} : colourParam(p, "color", "gold");
    // Handles.
    for (int side : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2 + side * w * 0.3, h * 0.32, w * 0.14, 0, 2 * M_PI);
        outlinedStroke(cr, grey ? Rgba{0.45, 0.45, 0.5, 0.7} : ink, w * 0.09, base, w * 0.05);
    }
    // Cup.
    cairo_move_to(cr, w * 0.2, h * 0.1);
    cairo_line_to(cr, w * 0.8, h * 0.1);
    cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.65, h * 0.62, w * 0.55, h * 0.64);
    cairo_line_to(cr, w * 0.45, h * 0.64);
    cairo_curve_to(cr, w * 0.35, h * 0.62, w * 0.2, h * 0.5, w * 0.2, h * 0.1);
    cairo_close_path(cr);
    fillStroke(cr, base);
    // Stem and stand.
    cairo_rectangle(cr, w * 0.44, h * 0.64, w * 0.12, h * 0.14);
    fillStroke(cr, base);
    roundRect(cr, w * 0.26, h * 0.78, w * 0.48, h * 0.16, 6);
    fillStroke(cr, grey ? Rgba{0.45, 0.45, 0.5, 0.7} : colour("wood"));
    if (grey) return true;
    gloss(cr, w * 0.26, h * 0.12, w * 0.2, h * 0.35, 8, 0.35);
    ellipse(cr, w / 2, h * 0.33, w * 0.19, w * 0.19);
    fillStroke(cr, colour("white"), kLine * 0.6);
    const std::string name = getString(p, "icon");
    if (!name.empty()) icon(cr, name, w / 2, h * 0.33, w * 0.28);
    return true;
}

// Light rays turning behind a celebrated reward.
bool rays(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2;
    const int n = static_cast<int>(getNumber(p, "rays", 12));
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.3, 0);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, da = M_PI / n * 0.6;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + r * std::cos(a - da), h / 2 + r * std::sin(a - da));
        cairo_line_to(cr, w / 2 + r * std::cos(a + da), h / 2 + r * std::sin(a + da));
        cairo_close_path(cr);
    }
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    return true;
}

// The trophy room: a warm wall, a window, a rug and three long wooden shelves.
bool room(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, colour("cream"));
    cairo_fill(cr);
    for (double x = 0; x < w; x += 64) {
        cairo_rectangle(cr, x, 0, 32, h * 0.78);
        setColour(cr, {1, 0.86, 0.9, 0.5});
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
    setColour(cr, colour("wood"));
    cairo_fill(cr);
    ellipse(cr, w / 2, h * 0.9, w * 0.32, h * 0.06);
    fillStroke(cr, colour("lilac"));
    // Shelves under the trophies' places in the layout (their feet at y 455 and 225 from the
    // bottom).
    for (double y : {h - 452.0, h - 222.0}) {
        roundRect(cr, w * 0.08, y, w * 0.84, 22, 6);
        fillStroke(cr, darker(colour("wood"), 0.15));
    }
    for (double fx : {0.06, 0.94}) {
        starPath(cr, w * fx, h * 0.12, 26, 11, 5);
        fillStroke(cr, colour("yellow"), kLine * 0.6);
    }
    return true;
}

// A picture card: a coloured frame and an icon in a white window: {"color", "icon"}.
bool card(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, 16);
    fillStroke(cr, colourParam(p, "color", "pink"));
    roundRect(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.66, 10);
    fillStroke(cr, colour("white"), kLine * 0.7);
    const std::string name = getString(p, "icon");
    if (!name.empty()) icon(cr, name, w / 2, h * 0.41, w * 0.62);
    for (int i = 0; i < 3; ++i) {
        starPath(cr, w * (0.3 + 0.2 * i), h * 0.86, w * 0.07, w * 0.03, 5);
        fillStroke(cr, colour("yellow"), kLine * 0.5);
    }
    return true;
}

// The back of a card not yet won: blue with stars and a big question mark.
bool cardBack(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, 16);
    fillStroke(cr, colour("blue"));
    roundRect(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.84, 10);
    fillStroke(cr, colour("bluedark"), kLine * 0.6);
    for (int i = 0; i < 6; ++i) {
        starPath(cr, w * (0.22 + 0.56 * (i % 2)), h * (0.18 + 0.32 * (i / 2)), w * 0.06, w * 0.025,
                 5);
        setColour(cr, {1, 1, 1, 0.5});
        cairo_fill(cr);
    }
    text(cr, "?", w / 2, h * 0.5, h * 0.42, colour("yellow"), Align::Center, 6);
    return true;
}

// A day of the calendar: a tile with its number; today's tile glows yellow with a star:
// {"day", "today"}.
bool dayTile(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool today = getBool(p, "today");
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, 18);
    fillStroke(cr, today ? colour("yellow") : colour("white"));
    roundRect(cr, kLine, kLine, w - 2 * kLine, h * 0.28, 18);
    fillStroke(cr, today ? colour("orange") : colour("sky"));
    const int day = static_cast<int>(getNumber(p, "day", 1));
    text(cr, std::to_string(day), w / 2, h * 0.6, h * 0.4, today ? colour("red") : colour("blue"),
         Align::Center, 5, colour("white"));
    for (int i = 0; i < day && i < 7; ++i) {
        ellipse(cr, w * (0.5 + (i - (day - 1) / 2.0) * 0.12), h * 0.86, w * 0.04, w * 0.04);
        fillStroke(cr, colour("pink"), kLine * 0.4);
    }
    if (today) {
        starPath(cr, w * 0.84, h * 0.2, w * 0.16, w * 0.07, 5);
        fillStroke(cr, colour("gold"), kLine * 0.6);
    }
    return true;
}

// A little red flag on a pole: a day already won.
bool flag(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, w * 0.2, h * 0.08, w * 0.08, h * 0.86);
    fillStroke(cr, colour("wood"), kLine * 0.7);
    cairo_move_to(cr, w * 0.28, h * 0.1);
    cairo_curve_to(cr, w * 0.6, h * 0.02, w * 0.7, h * 0.3, w * 0.92, h * 0.22);
    cairo_line_to(cr, w * 0.92, h * 0.56);
    cairo_curve_to(cr, w * 0.7, h * 0.64, w * 0.6, h * 0.36, w * 0.28, h * 0.46);
    cairo_close_path(cr);
    fillStroke(cr, colour("red"));
    starPath(cr, w * 0.6, h * 0.32, w * 0.12, w * 0.05, 5);
    fillStroke(cr, colour("yellow"), kLine * 0.4);
    return true;
}

// A big rounded pop-up board: {"color", "title"}.
bool board(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, 36);
    fillStroke(cr, colourParam(p, "color", "cream"));
    roundRect(cr, 22, 22, w - 44, h - 44, 26);
    fillStroke(cr, colour("white"), kLine * 0.6);
    const std::string title = getString(p, "title");
    if (!title.empty()) {
        roundRect(cr, w * 0.3, 0, w * 0.4, 70, 30);
        fillStroke(cr, colour("pink"));
        text(cr, title, w / 2, 36, 38, colour("white"), Align::Center, 5);
    }
    return true;
}

// The medal count's bar, both pictures the same size and laid over each other: {"part": "frame"}
// the rounded, outlined empty track; {"part": "fill"} the yellow fill inside that outline (the
// loading bar shows its left part, so its rounded left end shows at any count).
bool bar(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    if (getString(p, "part") == "fill") {
        const double inset = kLine * 1.5;
        roundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
        setColour(cr, colour("yellow"));
        cairo_fill(cr);
        gloss(cr, inset + 6, inset + 3, w - 2 * inset - 12, (h - 2 * inset) * 0.4,
              (h - 2 * inset) * 0.2, 0.45);
        return true;
    }
    roundRect(cr, kLine / 2, kLine / 2, w - kLine, h - kLine, (h - kLine) / 2);
    fillStroke(cr, colour("lilac"));
    return true;
}

// A round button showing what it opens: {"kind": trophy | album | medal | calendar, "color"}.
bool entry(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - kLine;
    ellipse(cr, w / 2, h / 2 + kLine, r, r);
    setColour(cr, darker(colourParam(p, "color", "purple"), 0.35));
    cairo_fill(cr);
    ellipse(cr, w / 2, h / 2 - kLine * 0.5, r, r - kLine * 0.5);
    fillStroke(cr, colourParam(p, "color", "purple"));
    const std::string kind = getString(p, "kind");
    const double s = r * 1.1;
    const double cx = w / 2, cy = h / 2;
    if (kind == "trophy") {
        cairo_move_to(cr, cx - s * 0.32, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.36);
        cairo_curve_to(cr, cx + s * 0.32, cy + s * 0.05, cx + s * 0.1, cy + s * 0.12, cx,
                       cy + s * 0.12);
        cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.12, cx - s * 0.32, cy + s * 0.05, cx - s * 0.32,
                       cy - s * 0.36);
        cairo_close_path(cr);
        fillStroke(cr, colour("gold"));
        cairo_rectangle(cr, cx - s * 0.06, cy + s * 0.12, s * 0.12, s * 0.14);
        fillStroke(cr, colour("gold"), kLine * 0.7);
        roundRect(cr, cx - s * 0.24, cy + s * 0.24, s * 0.48, s * 0.12, 4);
        fillStroke(cr, colour("wood"), kLine * 0.7);
    } else if (kind == "album") {
        for (int i = 1; i >= 0; --i) {
            cairo_save(cr);
            cairo_translate(cr, cx + (i ? s * 0.1 : -s * 0.08), cy);
            cairo_rotate(cr, i ? 0.25 : -0.12);
            roundRect(cr, -s * 0.22, -s * 0.3, s * 0.44, s * 0.6, 6);
            fillStroke(cr, i ? colour("blue") : colour("pink"), kLine * 0.8);
            if (!i) {
                heartPath(cr, 0, 0, s * 0.22);
                fillStroke(cr, colour("red"), kLine * 0.5);
            }
            cairo_restore(cr);
        }
    } else if (kind == "medal") {
        cairo_move_to(cr, cx - s * 0.2, cy - s * 0.4);
        cairo_line_to(cr, cx - s * 0.02, cy);
        cairo_line_to(cr, cx + s * 0.02, cy);
        cairo_line_to(cr, cx + s * 0.2, cy - s * 0.4);
        cairo_close_path(cr);
        fillStroke(cr, colour("red"), kLine * 0.7);
        ellipse(cr, cx, cy + s * 0.1, s * 0.26, s * 0.26);
        fillStroke(cr, colour("gold"));
        starPath(cr, cx, cy + s * 0.1, s * 0.15, s * 0.07, 5);
        fillStroke(cr, colour("white"), kLine * 0.5);
    } else {
        roundRect(cr, cx - s * 0.34, cy - s * 0.3, s * 0.68, s * 0.62, 8);
        fillStroke(cr, colour("white"));
        roundRect(cr, cx - s * 0.34, cy - s * 0.3, s * 0.68, s * 0.18, 8);
        fillStroke(cr, colour("red"), kLine * 0.8);
        for (int i = 0; i < 6; ++i) {
            ellipse(cr, cx - s * 0.2 + (i % 3) * s * 0.2, cy + s * 0.02 + (i / 3) * s * 0.16,
                    s * 0.05, s * 0.05);
            setColour(cr, i == 4 ? colour("orange") : colour("sky"));
            cairo_fill(cr);
        }
    }
    gloss(cr, w / 2 - r * 0.7, h / 2 - r * 0.9, r * 1.4, r * 0.7, r * 0.35, 0.25);
    return true;
}

const RecipeRegistrar kMedal("reward_medal", medal);
const RecipeRegistrar kPadlock("reward_lock", padlock);
const RecipeRegistrar kTrophy("reward_trophy", trophy);
const RecipeRegistrar kRays("reward_rays", rays);
const RecipeRegistrar kRoom("reward_room", room);
const RecipeRegistrar kCard("reward_card", card);
const RecipeRegistrar kCardBack("reward_cardback", cardBack);
const RecipeRegistrar kDayTile("reward_day", dayTile);
const RecipeRegistrar kFlag("reward_flag", flag);
const RecipeRegistrar kBoard("reward_board", board);
const RecipeRegistrar kEntry("reward_entry", entry);
const RecipeRegistrar kBar("reward_bar", bar);

}  // namespace

}  // namespace artgen
