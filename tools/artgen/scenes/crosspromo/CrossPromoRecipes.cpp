// Pictures of the more-games page: its background, the card of an app slot, the frame around
// an app's icon and the "new" badge (the bar, titles and close button use shared recipes).
#include <cmath>

#include "Canvas.h"
#include "Json.h"
#include "Recipes.h"

namespace artgen {

namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

// A sunny sky fading into mint, with soft clouds, dots and a few stars: a bright toy-shop wall
// behind the rows of apps.
bool background(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.62, 0.85, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.80, 0.95, 0.88);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    const double clouds[][3] = {{0.12, 0.22, 1.0}, {0.78, 0.14, 0.8}, {0.45, 0.55, 0.7},
                                {0.9, 0.62, 1.1},  {0.2, 0.82, 0.9},  {0.62, 0.9, 0.75}};
    for (const auto& cl : clouds) {
        const double cx = cl[0] * w, cy = cl[1] * h, s = cl[2] * 40;
        setColour(cr, {1, 1, 1, 0.55});
        ellipse(cr, cx, cy, s * 1.6, s * 0.7);
        cairo_fill(cr);
        ellipse(cr, cx - s * 0.7, cy + s * 0.1, s * 0.9, s * 0.6);
        cairo_fill(cr);
        ellipse(cr, cx + s * 0.6, cy - s * 0.25, s, s * 0.75);
        cairo_fill(cr);
    }
    const double stars[][2] = {{0.06, 0.5}, {0.33, 0.1},  {0.58, 0.3}, {0.95, 0.35},
                               {0.4, 0.75}, {0.75, 0.78}, {0.08, 0.95}};
    for (const auto& st : stars) {
        starPath(cr, st[0] * w, st[1] * h, 14, 6, 5);
        setColour(cr, {1.0, 0.93, 0.55, 0.8});
        cairo_fill(cr);
    }
    return true;
}

// The card of one app: a white rounded card with a shadow and a coloured foot for the name:
// {"color": the foot}.
bool card(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = 20;
    roundRect(cr, kLine + 2, kLine + 5, w - 2 * kLine - 2, h - 2 * kLine - 3, r);
    setColour(cr, {0, 0, 0, 0.18});
    cairo_fill(cr);
    roundRect(cr, kLine, kLine, w - 2 * kLine - 2, h - 2 * kLine - 3, r);
    fillStroke(cr, colour("white"));
    cairo_save(cr);
    roundRect(cr, kLine, kLine, w - 2 * kLine - 2, h - 2 * kLine - 3, r);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h * 0.72, w, h);
    const Rgba foot = lighter(colour(getString(p, "color", "yellow")), 0.45);
    setColour(cr, foot);
    cairo_fill(cr);
    cairo_restore(cr);
    roundRect(cr, kLine, kLine, w - 2 * kLine - 2, h - 2 * kLine - 3, r);
    strokeOnly(cr, ink, kLine);
    return true;
}

// A rounded frame with an open middle, drawn over an app's icon.
bool frame(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), band = getNumber(p, "band", 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundRect(cr, kLine / 2, kLine / 2, w - kLine, h - kLine, 24);
    roundRect(cr, band, band, w - 2 * band, h - 2 * band, 18);
    fillStroke(cr, colour(getString(p, "color", "sky")), kLine * 0.75);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    return true;
}

// A red starburst with "NEW" in white: the badge of a new app.
bool badge(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double r = std::min(w, h) / 2 - kLine;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / std::min(w, h), 1.0 * h / std::min(w, h));
    starPath(cr, 0, 0, r, r * 0.8, 14);
    cairo_restore(cr);
    fillStroke(cr, colour("red"), kLine * 0.75);
    text(cr, getString(p, "label", "NEW"), w / 2, h / 2, h * 0.36, colour("white"), Align::Center,
         h * 0.05);
    return true;
}

const RecipeRegistrar kBackground("crosspromo_background", background);
const RecipeRegistrar kCard("crosspromo_card", card);
const RecipeRegistrar kFrame("crosspromo_frame", frame);
const RecipeRegistrar kBadge("crosspromo_badge", badge);

}  // namespace

}  // namespace artgen
