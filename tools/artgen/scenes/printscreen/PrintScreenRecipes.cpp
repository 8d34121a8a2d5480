// Pictures of the photo frame that shows a screenshot: the frame itself, the dimmed backdrop
// behind it and the round mail button (the close and gallery buttons use the shared "button"
// recipe).
#include <cmath>

#include "Canvas.h"
#include "Json.h"
#include "Recipes.h"

namespace artgen {

namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

// A wooden photo frame with a cream mat, corner stars and an open middle where the picture
// goes: {"border": width of the wood, "mat": width of the mat}. The frame's layout is stretched
// to the window, so the shapes stay simple.
bool frame(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double border = getNumber(p, "border", 34), mat = getNumber(p, "mat", 10);
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, 26);
    roundRect(cr, border + mat, border + mat, w - 2 * (border + mat), h - 2 * (border + mat), 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, colour("wood"));
    roundRect(cr, border, border, w - 2 * border, h - 2 * border, 8);
    roundRect(cr, border + mat, border + mat, w - 2 * (border + mat), h - 2 * (border + mat), 4);
    fillStroke(cr, colour("cream"), kLine * 0.7);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double fx : {0.0, 1.0})
        for (double fy : {0.0, 1.0}) {
            starPath(cr, border * 0.5 + fx * (w - border), border * 0.5 + fy * (h - border),
                     border * 0.42, border * 0.2, 5);
            fillStroke(cr, colour("yellow"), kLine * 0.6);
        }
    return true;
}

// A round pink button with a white envelope: send the picture by mail.
bool mailButton(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - kLine;
    ellipse(cr, w / 2, h / 2 + kLine, r, r);
    setColour(cr, darker(colour("orange"), 0.35));
    cairo_fill(cr);
    ellipse(cr, w / 2, h / 2 - kLine * 0.5, r, r - kLine * 0.5);
    fillStroke(cr, colour("orange"));
    ellipse(cr, w / 2, h / 2 - r * 0.45, r * 0.62, r * 0.32);
    setColour(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
    const double ew = r * 1.2, eh = r * 0.8, ex = w / 2 - ew / 2, ey = h / 2 - eh / 2;
    roundRect(cr, ex, ey, ew, eh, 5);
    fillStroke(cr, colour("white"));
    cairo_move_to(cr, ex + 3, ey + 4);
    cairo_line_to(cr, w / 2, ey + eh * 0.6);
    cairo_line_to(cr, ex + ew - 3, ey + 4);
    strokeOnly(cr, ink, kLine);
    heartPath(cr, ex + ew * 0.82, ey + eh * 0.9, r * 0.4);
    fillStroke(cr, colour("red"), kLine * 0.6);
    return true;
}

const RecipeRegistrar kPrintscreenFrame("printscreen_frame", frame);
const RecipeRegistrar kPrintscreenMail("printscreen_mail", mailButton);

}  // namespace

}  // namespace artgen
