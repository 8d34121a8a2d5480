/*
 * Draws a picture from its JSON entry and returns it as PNG bytes. renderPicture checks the file
 * name and size, finds the recipe by name, first in the table here and then among the scene
 * recipes, runs it on a new transparent canvas and encodes the result only if the recipe returned
 * true. Recipes read their own keys from the same entry, mostly with defaults, and paint from back
 * to front, so the order of drawing decides what hides what. Scattered details come from fixed
 * arithmetic, not random numbers, so the same entry gives the same pixels.
 */
#include "Pictures.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "Canvas.h"
#include "Icons.h"
#include "Json.h"
#include "Recipes.h"

namespace artgen {

namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;

// ----- simple fills and particle textures -----------------------------------------------------

bool solid(Canvas& c, const Value& p) {
    setColour(c.cr(), colourParam(p, "color", "black"));
    cairo_paint(c.cr());
    return true;
}

bool star(Canvas& c, const Value& p) {
    const double s = std::min(c.width(), c.height());
    const double line = getNumber(p, "line", kLine);
    // The outline width is taken off the radius to keep the tips inside the picture. The centre
    // sits 4% low because a five-pointed star reaches less far down than up: for 100 pixels and a
    // line of 4, the radius is 42, the top tip is at y 12 and the lower tips near y 88.
    starPath(c.cr(), c.width() / 2.0, c.height() / 2.0 + s * 0.04, s * 0.46 - line, s * 0.2, 5);
    fillStroke(c.cr(), colourParam(p, "color", "yellow"), line);
    // A small four-pointed glint at the upper left, painted last so that it lies on the star.
    starPath(c.cr(), c.width() / 2.0 - s * 0.08, c.height() / 2.0 - s * 0.06, s * 0.12, s * 0.05, 4,
             -45);
    fillStroke(c.cr(), {1, 1, 1, 0.8}, 0);
    return true;
}

// Soft white textures, tinted by the particle colours.
bool softdot(Canvas& c, const Value&) {
    // Only the width sets the radius, so the picture should be square. Past the last stop the
    // gradient stays fully transparent, which leaves the corners empty.
    const double r = c.width() / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    // The context holds its own reference to the pattern, so this drops only the one made here.
    cairo_pattern_destroy(g);
    return true;
}

bool sparkle(Canvas& c, const Value&) {
    const double r = c.width() / 2.0;
    // softdot ignores its entry, so an empty value is enough; the glow has to be painted before
    // the star that lies on it.
    softdot(c, Value());
    starPath(c.cr(), r, r, r * 0.98, r * 0.16, 4, -90);
    setColour(c.cr(), {1, 1, 1, 1});
    cairo_fill(c.cr());
    return true;
}

bool flower(Canvas& c, const Value&) {
    const double r = c.width() / 2.0;
    cairo_t* cr = c.cr();
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        // Petal centres are 72 degrees apart, the first at the top. A petal reaches 0.48 + 0.36 =
        // 0.84 of the half width, so it stays inside the picture, and neighbours overlap so that
        // no gap shows between them.
        ellipse(cr, r + std::cos(a) * r * 0.48, r + std::sin(a) * r * 0.48, r * 0.36, r * 0.36);
        setColour(cr, {1, 1, 1, 0.95});
        cairo_fill(cr);
    }
    ellipse(cr, r, r, r * 0.26, r * 0.26);
    setColour(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    return true;
}

bool confetti(Canvas& c, const Value&) {
    roundRect(c.cr(), c.width() * 0.2, c.height() * 0.3, c.width() * 0.6, c.height() * 0.4,
              c.height() * 0.1);
    setColour(c.cr(), {1, 1, 1, 1});
    cairo_fill(c.cr());
    return true;
}

bool streak(Canvas& c, const Value&) {
    // The gradient runs from top to bottom only: full white in the middle row, clear at both edges
    // and even across the width.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.height());
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    return true;
}

// ----- buttons --------------------------------------------------------------------------------

// A round glossy button with an icon: {"color", "icon", "iconScale"}.
bool button(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The margin leaves room for the outline and for the shadow, which is shifted down by the same
    // amount. For 128 pixels r is 60, and the shadow, centred at y 68, ends exactly at the bottom
    // edge.
    const double r = std::min(w, h) / 2 - kLine;
    const Rgba body = colourParam(p, "color", "blue");
    // Drop shadow.
    ellipse(cr, w / 2, h / 2 + kLine, r, r);
    setColour(cr, darker(body, 0.35));
    cairo_fill(cr);
    // The body sits higher and is a little flatter than the shadow, so a dark rim stays visible
    // below it: at 128 pixels it ends at y 120.
    ellipse(cr, w / 2, h / 2 - kLine * 0.5, r, r - kLine * 0.5);
    fillStroke(cr, body);
    ellipse(cr, w / 2, h / 2 - r * 0.45, r * 0.62, r * 0.32);
    setColour(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
    const std::string name = getString(p, "icon");
    // The icon takes a share of the button's diameter: r 60 and the default 0.68 give 81.6 pixels.
    // No icon is allowed, but an unknown name fails the whole picture.
    if (!name.empty() && !icon(cr, name, w / 2, h / 2, 2 * r * getNumber(p, "iconScale", 0.68))) {
        std::fprintf(stderr, "artgen: unknown icon %s\n", name.c_str());
        return false;
    }
    return true;
}

// A rounded pill with a label and an optional icon: {"color", "label", "textColor", "icon"}.
bool pill(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba body = colourParam(p, "color", "green");
    const double r = h / 2 - kLine;
    // The shadow box lies lower than the body box painted over it. With h 80 the shadow spans y 8
    // to 76 and the body 4 to 70. The radius exceeds half of either box, so roundRect limits it
    // and both ends become half circles.
    roundRect(cr, kLine, kLine * 2, w - 2 * kLine, h - 3 * kLine, r);
    setColour(cr, darker(body, 0.35));
    cairo_fill(cr);
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 3.5 * kLine, r);
    fillStroke(cr, body);
    gloss(cr, kLine, kLine, w - 2 * kLine, h - 3.5 * kLine, r * 0.6, 0.3);
    const std::string label = getString(p, "label");
    const std::string name = getString(p, "icon");
    // Icon and label are centred a little above the picture's middle because the body is too: at h
    // 80 they sit at y 36 and the body's middle is y 37.
    const double ty = h / 2 - kLine;
    const double is = name.empty() ? 0 : h * 0.62;
    const double gap = name.empty() || label.empty() ? 0 : h * 0.15;
    double size = getNumber(p, "textSize", h * 0.42);
    // Shrinks the label a pixel at a time until it fits or reaches about 8 pixels. The room left
    // is the width less the round ends, the icon and the gap: for 300 by 80 with an icon, 300 - 48
    // - 49.6 - 12 = 190.4.
    while (!label.empty() && size > 8 && textWidth(cr, label, size) > w - h * 0.6 - is - gap)
        size -= 1;
    const double lw = label.empty() ? 0 : textWidth(cr, label, size);
    // Icon, gap and label are centred as one group. In the same 300 by 80 pill a label 120 wide
    // makes the group 181.6 wide, so it starts at 59.2 and the label's middle is at 180.8.
    const double left = w / 2 - (is + gap + lw) / 2;
    if (!name.empty()) icon(cr, name, left + is / 2, ty, is);
    if (!label.empty())
        text(cr, label, left + is + gap + lw / 2, ty, size, colourParam(p, "textColor", "white"),
             Align::Center, size * 0.22);
    return true;
}

// A caption ribbon with folded ends: {"color", "label"}.
bool ribbon(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba body = colourParam(p, "color", "red");
    const double e = h * 0.45;
    // Both tails use the same points, mirrored by dir, with a notch cut into the outer end. They
    // are drawn before the strip, which hides their inner ends: at h 100 the left tail runs from x
    // 4 to 67 and the strip starts at 40.5.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? kLine : w - kLine;
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, x0 + dir * e * 1.4, h * 0.3);
        cairo_line_to(cr, x0 + dir * e * 1.4, h - kLine);
        cairo_line_to(cr, x0, h - kLine);
        cairo_line_to(cr, x0 + dir * e * 0.5, h * 0.65);
        cairo_close_path(cr);
        fillStroke(cr, darker(body, 0.25));
    }
    roundRect(cr, e * 0.9, kLine, w - e * 1.8, h * 0.78, h * 0.12);
    fillStroke(cr, body);
    const std::string label = getString(p, "label");
    double size = h * 0.44;
    // The limit is narrower than the strip, which is w - 1.8e wide, so at least 0.3e stays free on
    // each side unless the text has already shrunk to the smallest size.
    while (size > 8 && textWidth(cr, label, size) > w - e * 2.4)
        size -= 1;
    text(cr, label, w / 2, kLine + h * 0.39, size, colour("white"), Align::Center, size * 0.2);
    return true;
}

// ----- the babies -----------------------------------------------------------------------------

struct BabyGeom {
    // Positions and radii in picture pixels, y down. eyeDx is the distance of each eye from cx,
    // and headR is the half width of the head, whose height is drawn slightly smaller.
    double cx, headY, headR, eyeDx, eyeY, eyeR;
};

// The single source of the face's proportions for both baby and eyelids; changing a factor here
// moves the eyes and their lids together. Sizes follow the width and heights the picture height:
// 300 by 400 gives headR 108, headY 132, eyes 41 to each side at y 140.6, and eyeR 16.2.
BabyGeom babyGeom(double w, double h) {
    BabyGeom g;
    g.cx = w / 2;
    g.headR = w * 0.36;
    g.headY = h * 0.33;
    g.eyeDx = g.headR * 0.38;
    g.eyeY = g.headY + g.headR * 0.08;
    g.eyeR = g.headR * 0.15;
    return g;
}

// A baby standing with open arms: {"gender": "nv" | "nan"}. The girl wears pink with a hair
// bow and pigtails; the boy wears blue with a cap turned back and a bib.
bool baby(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A missing gender draws the girl; any value other than "nv" draws the boy.
    const bool girl = getString(p, "gender", "nv") == "nv";
    const BabyGeom g = babyGeom(w, h);
    const Rgba suit = girl ? colour("pink") : colour("blue");
    const Rgba suitDark = girl ? colour("pinkdark") : colour("bluedark");
    const Rgba skin = colour("skin");
    const Rgba hair = girl ? hex(0x9a5b3a) : hex(0x6b4a2e);
    // The body starts 0.85 of the head radius below the head's centre, which is inside the head.
    // The head is painted later and hides this edge, so no neck is needed.
    const double bodyTop = g.headY + g.headR * 0.85;

    // Feet.
    for (double dx : {-0.2, 0.2}) {
        ellipse(cr, g.cx + dx * w, h * 0.94, w * 0.13, h * 0.045);
        fillStroke(cr, suitDark);
    }
    // Arms.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, g.cx + side * w * 0.2, bodyTop + h * 0.06);
        cairo_curve_to(cr, g.cx + side * w * 0.36, bodyTop + h * 0.02, g.cx + side * w * 0.42,
                       bodyTop + h * 0.1, g.cx + side * w * 0.44, bodyTop + h * 0.17);
        // The arm is a thick line, so its outline is made by stroking the curve twice: first in
        // ink and wider by kLine on each side, then in the suit colour. Stroking clears the path,
        // which is why the same curve is built again in between.
        strokeOnly(cr, ink, w * 0.11 + 2 * kLine);
        cairo_move_to(cr, g.cx + side * w * 0.2, bodyTop + h * 0.06);
        cairo_curve_to(cr, g.cx + side * w * 0.36, bodyTop + h * 0.02, g.cx + side * w * 0.42,
                       bodyTop + h * 0.1, g.cx + side * w * 0.44, bodyTop + h * 0.17);
        strokeOnly(cr, suit, w * 0.11);
        ellipse(cr, g.cx + side * w * 0.44, bodyTop + h * 0.2, w * 0.065, w * 0.065);
        fillStroke(cr, skin);
    }
    // Body (onesie).
    cairo_move_to(cr, g.cx - w * 0.2, bodyTop);
    cairo_line_to(cr, g.cx + w * 0.2, bodyTop);
    cairo_curve_to(cr, g.cx + w * 0.3, h * 0.7, g.cx + w * 0.34, h * 0.86, g.cx + w * 0.3,
                   h * 0.92);
    cairo_line_to(cr, g.cx - w * 0.3, h * 0.92);
    cairo_curve_to(cr, g.cx - w * 0.34, h * 0.86, g.cx - w * 0.3, h * 0.7, g.cx - w * 0.2, bodyTop);
    cairo_close_path(cr);
    fillStroke(cr, suit);
    if (girl) {
        // Frill and a heart on the dress.
        for (double x = g.cx - w * 0.27; x <= g.cx + w * 0.27; x += w * 0.09) {
            // The step of 0.09w is less than the 0.1w width of one scallop, so neighbours overlap
            // and form an unbroken frill.
            ellipse(cr, x, h * 0.92, w * 0.05, h * 0.02);
            fillStroke(cr, colour("white"), kLine * 0.6);
        }
        heartPath(cr, g.cx, h * 0.74, w * 0.16);
        fillStroke(cr, colour("red"), kLine * 0.8);
    } else {
        // Bib with a star, and overall buttons.
        roundRect(cr, g.cx - w * 0.13, bodyTop + h * 0.015, w * 0.26, h * 0.12, w * 0.06);
        fillStroke(cr, colour("white"), kLine * 0.8);
        starPath(cr, g.cx, bodyTop + h * 0.08, w * 0.07, w * 0.03, 5);
        fillStroke(cr, colour("yellow"), kLine * 0.6);
        for (double dx : {-0.12, 0.12}) {
            ellipse(cr, g.cx + dx * w, h * 0.8, w * 0.025, w * 0.025);
            fillStroke(cr, colour("yellow"), kLine * 0.5);
        }
    }
    // Pigtails behind the head (girl).
    if (girl) {
        for (int side : {-1, 1}) {
            // The centre lies almost on the edge of the head, so the head painted below covers the
            // inner half. The ears work the same way.
            ellipse(cr, g.cx + side * g.headR * 1.02, g.headY + g.headR * 0.1, g.headR * 0.28,
                    g.headR * 0.42);
            fillStroke(cr, hair);
        }
    }
    // Ears and head.
    for (int side : {-1, 1}) {
        ellipse(cr, g.cx + side * g.headR * 0.98, g.headY + g.headR * 0.12, g.headR * 0.16,
                g.headR * 0.2);
        fillStroke(cr, skin);
    }
    ellipse(cr, g.cx, g.headY, g.headR, g.headR * 0.96);
    fillStroke(cr, skin);
    // Hair.
    cairo_save(cr);
    // The hair shape is drawn larger than the head and cut to it by this clip, so its top and
    // sides follow the skull exactly. The save and restore around it are needed to lift the clip
    // again for the parts that stick out, such as the curl and the bow.
    ellipse(cr, g.cx, g.headY, g.headR, g.headR * 0.96);
    cairo_clip(cr);
    cairo_move_to(cr, g.cx - g.headR * 1.1, g.headY - g.headR * 0.2);
    cairo_curve_to(cr, g.cx - g.headR * 0.6, g.headY - g.headR * 0.5, g.cx - g.headR * 0.2,
                   g.headY - g.headR * 0.25, g.cx, g.headY - g.headR * 0.55);
    cairo_curve_to(cr, g.cx + g.headR * 0.2, g.headY - g.headR * 0.25, g.cx + g.headR * 0.6,
                   g.headY - g.headR * 0.5, g.cx + g.headR * 1.1, g.headY - g.headR * 0.2);
    cairo_line_to(cr, g.cx + g.headR * 1.1, g.headY - g.headR * 1.2);
    cairo_line_to(cr, g.cx - g.headR * 1.1, g.headY - g.headR * 1.2);
    cairo_close_path(cr);
    fillStroke(cr, hair);
    cairo_restore(cr);
    // Filling the hair painted over the inner half of the head's outline, so the outline is drawn
    // again on top.
    ellipse(cr, g.cx, g.headY, g.headR, g.headR * 0.96);
    strokeOnly(cr, ink, kLine);
    // A curl on top.
    cairo_move_to(cr, g.cx, g.headY - g.headR * 0.92);
    cairo_curve_to(cr, g.cx - g.headR * 0.1, g.headY - g.headR * 1.3, g.cx + g.headR * 0.35,
                   g.headY - g.headR * 1.25, g.cx + g.headR * 0.2, g.headY - g.headR * 1.05);
    strokeOnly(cr, hair, kLine * 2.2);
    if (girl) {
        // Big hair bow.
        const double bx = g.cx + g.headR * 0.55, by = g.headY - g.headR * 0.78;
        for (int side : {-1, 1}) {
            // The two loops are triangles that meet at one point; the round knot goes on
            // afterwards to hide where they touch.
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + side * g.headR * 0.5, by - g.headR * 0.28);
            cairo_line_to(cr, bx + side * g.headR * 0.5, by + g.headR * 0.28);
            cairo_close_path(cr);
            fillStroke(cr, colour("pinkdark"));
        }
        ellipse(cr, bx, by, g.headR * 0.12, g.headR * 0.12);
        fillStroke(cr, colour("pink"));
    } else {
        // Cap with the peak turned to the side.
        cairo_save(cr);
        // The control points lie at 1.18 of the head radius, but the curve does not reach them:
        // the crown tops out at (2 * 0.42 + 6 * 1.18) / 8 = 0.99. The cap comes after the hair so
        // that it covers it.
        cairo_move_to(cr, g.cx - g.headR * 0.88, g.headY - g.headR * 0.42);
        cairo_curve_to(cr, g.cx - g.headR * 0.8, g.headY - g.headR * 1.18, g.cx + g.headR * 0.8,
                       g.headY - g.headR * 1.18, g.cx + g.headR * 0.88, g.headY - g.headR * 0.42);
        cairo_close_path(cr);
        fillStroke(cr, colour("bluedark"));
        cairo_move_to(cr, g.cx + g.headR * 0.6, g.headY - g.headR * 0.5);
        cairo_curve_to(cr, g.cx + g.headR * 1.1, g.headY - g.headR * 0.62, g.cx + g.headR * 1.4,
                       g.headY - g.headR * 0.5, g.cx + g.headR * 1.3, g.headY - g.headR * 0.36);
        cairo_line_to(cr, g.cx + g.headR * 0.8, g.headY - g.headR * 0.36);
        cairo_close_path(cr);
        fillStroke(cr, colour("blue"));
        ellipse(cr, g.cx, g.headY - g.headR * 1.02, g.headR * 0.1, g.headR * 0.07);
        fillStroke(cr, colour("yellow"), kLine * 0.6);
        cairo_restore(cr);
    }
    // Face: open eyes, cheeks, smile.
    for (int side : {-1, 1}) {
        const double ex = g.cx + side * g.eyeDx;
        ellipse(cr, ex, g.eyeY, g.eyeR * 0.8, g.eyeR);
        fillStroke(cr, ink, 0);
        // The glint is shifted to the left in both eyes instead of being mirrored, as if one light
        // fell on both.
        ellipse(cr, ex - g.eyeR * 0.25, g.eyeY - g.eyeR * 0.35, g.eyeR * 0.28, g.eyeR * 0.28);
        setColour(cr, colour("white"));
        cairo_fill(cr);
        ellipse(cr, g.cx + side * g.headR * 0.62, g.eyeY + g.headR * 0.3, g.headR * 0.15,
                g.headR * 0.09);
        setColour(cr, lighter(colour("cheek"), 0.1));
        cairo_fill(cr);
    }
    // With y downwards, angles between 0 and 180 degrees lie below the centre, so this arc hangs
    // down and reads as a smile. The path is empty after the fill above; otherwise the arc would
    // be joined to the earlier shape by a line.
    cairo_arc(cr, g.cx, g.headY + g.headR * 0.32, g.headR * 0.22, 0.15 * M_PI, 0.85 * M_PI);
    strokeOnly(cr, ink, kLine);
    return true;
}

// The closed eyelids of a baby, at the same place as in `baby` for a picture of the same size:
// the eyelid sprite is laid exactly over the baby sprite. {"gender"} only sets the lash colour.
bool eyelids(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    // The lids match the eyes only when this picture has the same size as the baby's, since all
    // positions follow from width and height. Everything outside the lids stays transparent, so
    // the face below shows through.
    const BabyGeom g = babyGeom(c.width(), c.height());
    for (int side : {-1, 1}) {
        const double ex = g.cx + side * g.eyeDx;
        // The skin patch, 1.25 by 1.3 eye radii, is larger than the eye of 0.8 by 1, so no dark
        // rim of the open eye is left showing.
        ellipse(cr, ex, g.eyeY, g.eyeR * 1.25, g.eyeR * 1.3);
        setColour(cr, colour("skin"));
        cairo_fill(cr);
        cairo_arc(cr, ex, g.eyeY - g.eyeR * 0.2, g.eyeR * 0.9, 0.1 * M_PI, 0.9 * M_PI);
        strokeOnly(cr, ink, kLine);
        for (double t : {0.3, 0.5, 0.7}) {
            const double a = t * M_PI;
            // The lash starts on the lid line, using the same centre and radius as the arc above,
            // and runs straight outwards by 0.35 of the eye radius. The three lashes of an eye are
            // gathered in one path and stroked together.
            const double x = ex + std::cos(a) * g.eyeR * 0.9;
            const double y = g.eyeY - g.eyeR * 0.2 + std::sin(a) * g.eyeR * 0.9;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * g.eyeR * 0.35, y + std::sin(a) * g.eyeR * 0.35);
        }
        strokeOnly(cr, ink, kLine * 0.7);
    }
    return true;
}

// ----- backgrounds ----------------------------------------------------------------------------

void cloud(cairo_t* cr, double x, double y, double s) {
    // The three ellipses form one path and are filled once, which merges the overlaps. The cloud
    // spans from 0.67s left of x to 0.72s right of it, so s 90 is about 125 pixels wide.
    ellipse(cr, x, y, s * 0.5, s * 0.32);
    ellipse(cr, x - s * 0.35, y + s * 0.08, s * 0.32, s * 0.24);
    ellipse(cr, x + s * 0.38, y + s * 0.06, s * 0.34, s * 0.25);
    setColour(cr, colour("white"));
    cairo_fill(cr);
}

// The nursery room behind the home screen.
bool room(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double floorY = h * 0.72;
    // Wallpaper with soft stripes and little stars.
    setColour(cr, hex(0xfff0d6));
    cairo_paint(cr);
    for (double x = 0; x < w; x += 64) {
        // Stripes are 32 wide in steps of 64, so bare wall of equal width lies between them.
        cairo_rectangle(cr, x, 0, 32, floorY);
        setColour(cr, hex(0xffe6c2));
        cairo_fill(cr);
    }
    for (int i = 0; i < 18; ++i) {
        // Spreads the stars by wrapping fixed steps at the edges. In a 960 by 640 picture star 5
        // has x = 1025 - 960 = 65 and y = 685 mod 400.8 = 284.2. Wrapping y 60 pixels above the
        // floor keeps the stars clear of it.
        const double x = std::fmod(i * 197.0 + 40, w), y = std::fmod(i * 131.0 + 30, floorY - 60);
        starPath(cr, x, y, 10, 4.5, 5);
        setColour(cr, hex(0xffd08a, 0.7));
        cairo_fill(cr);
    }
    // Window with sky and clouds.
    const double wx = w * 0.06, wy = h * 0.22, ww = w * 0.22, wh = h * 0.3;
    roundRect(cr, wx - 12, wy - 12, ww + 24, wh + 24, 16);
    fillStroke(cr, colour("white"));
    roundRect(cr, wx, wy, ww, wh, 8);
    fillStroke(cr, colour("sky"));
    cairo_save(cr);
    // The pane's path was used up by the fill, so it is built again as a clip that keeps the sun
    // and the clouds inside the glass. The clip is lifted before the window bars are drawn over
    // the view.
    roundRect(cr, wx, wy, ww, wh, 8);
    cairo_clip(cr);
    ellipse(cr, wx + ww * 0.75, wy + wh * 0.25, 26, 26);
    fillStroke(cr, colour("yellow"), 0);
    cloud(cr, wx + ww * 0.35, wy + wh * 0.45, 90);
    cloud(cr, wx + ww * 0.8, wy + wh * 0.75, 70);
    cairo_restore(cr);
    cairo_move_to(cr, wx + ww / 2, wy);
    cairo_line_to(cr, wx + ww / 2, wy + wh);
    cairo_move_to(cr, wx, wy + wh / 2);
    cairo_line_to(cr, wx + ww, wy + wh / 2);
    strokeOnly(cr, colour("white"), 10);
    // Curtains.
    for (int side : {0, 1}) {
        // One curtain shape serves both sides: x0 is the outer edge, 30 pixels beyond the pane,
        // and dir turns the offsets towards the window.
        const double x0 = side == 0 ? wx - 30 : wx + ww + 30;
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, wy - 26);
        cairo_line_to(cr, x0 + dir * 70, wy - 26);
        cairo_curve_to(cr, x0 + dir * 30, wy + wh * 0.4, x0 + dir * 60, wy + wh * 0.8,
                       x0 + dir * 40, wy + wh + 30);
        cairo_line_to(cr, x0, wy + wh + 30);
        cairo_close_path(cr);
        fillStroke(cr, colour("pink"));
    }
    // A shelf with toys on the right.
    const double sx = w * 0.74, sy = h * 0.5;
    roundRect(cr, sx, sy, w * 0.22, 16, 6);
    fillStroke(cr, colour("wood"));
    // The toys stand on the shelf because each one's lowest point is sy: the ball's centre is one
    // radius above it, and each block starts its own height above it. Offsets are fixed pixels, so
    // they do not grow with the room.
    ellipse(cr, sx + 40, sy - 26, 26, 26);
    fillStroke(cr, colour("red"));
    cairo_move_to(cr, sx + 14, sy - 26);
    cairo_curve_to(cr, sx + 30, sy - 40, sx + 50, sy - 10, sx + 66, sy - 26);
    strokeOnly(cr, colour("white"), kLine);
    roundRect(cr, sx + 86, sy - 56, 52, 56, 6);
    fillStroke(cr, colour("blue"));
    text(cr, "A", sx + 112, sy - 28, 34, colour("white"), Align::Center, 6);
    roundRect(cr, sx + 150, sy - 44, 44, 44, 6);
    fillStroke(cr, colour("yellow"));
    text(cr, "B", sx + 172, sy - 22, 28, colour("white"), Align::Center, 6);
    // Floor and rug.
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    fillStroke(cr, colour("wood"), 0);
    // The boards lean 60 pixels to the right on their way down; starting left of the picture gives
    // the left corner a line as well. The floor's edge is drawn after them and covers their upper
    // ends.
    for (double x = -40; x < w; x += 120) {
        cairo_move_to(cr, x, floorY);
        cairo_line_to(cr, x + 60, h);
        strokeOnly(cr, darker(colour("wood"), 0.12), 3);
    }
    cairo_move_to(cr, 0, floorY);
    cairo_line_to(cr, w, floorY);
    strokeOnly(cr, ink, kLine);
    ellipse(cr, w / 2, h * 0.88, w * 0.38, h * 0.1);
    fillStroke(cr, colour("mint"));
    ellipse(cr, w / 2, h * 0.88, w * 0.3, h * 0.066);
    setColour(cr, lighter(colour("mint"), 0.5));
    cairo_fill(cr);
    return true;
}

// The map's ground: grass, trees and flowers (the background layout, which covers the window).
bool mapGround(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.72, 0.9, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.83, 0.45);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Trees along the edges and a scatter of flowers, in fixed places.
    const double trees[][2] = {{0.05, 0.3}, {0.95, 0.28}, {0.04, 0.62}, {0.96, 0.6},
                               {0.1, 0.45}, {0.9, 0.45},  {0.03, 0.05}, {0.97, 0.92}};
    for (const auto& t : trees) {
        const double x = t[0] * w, y = t[1] * h;
        // The trunk is drawn first and runs from y to y + 40; the crown reaches down to y + 24 and
        // hides its top. Places are fractions of the picture, but the trees keep a fixed pixel
        // size.
        roundRect(cr, x - 8, y, 16, 40, 4);
        fillStroke(cr, colour("brown"));
        ellipse(cr, x, y - 10, 38, 34);
        fillStroke(cr, colour("greendark"));
        ellipse(cr, x - 10, y - 20, 14, 10);
        setColour(cr, {1, 1, 1, 0.25});
        cairo_fill(cr);
    }
    const char* flowers[] = {"red", "yellow", "pink", "purple", "white"};
    for (int i = 0; i < 40; ++i) {
        // The same wrapping of fixed steps as for the stars in the room. In a 960 by 640 picture
        // flower 4 has x = 1182 - 960 = 222 and y = 718 - 640 = 78. Flowers come after the trees
        // and may lie on top of them.
        const double x = std::fmod(i * 283.0 + 50, w);
        const double y = std::fmod(i * 157.0 + 90, h);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            ellipse(cr, x + std::cos(a) * 5, y + std::sin(a) * 5, 4, 4);
            setColour(cr, colour(flowers[i % 5]));
            cairo_fill(cr);
        }
        ellipse(cr, x, y, 3, 3);
        setColour(cr, colour("gold"));
        cairo_fill(cr);
    }
    return true;
}

// The pond and the winding path through the map stops {"stops": [[x, y], ...]}, given in
// layout coordinates (y up, the picture being the whole design area). Transparent elsewhere; it
// lies in the content layout under the stops, so it scales with them.
bool mapPath(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    std::vector<std::pair<double, double>> pts;
    // An element that is not a pair is skipped, but the two values of a pair must be numbers. The
    // y is flipped because cairo counts from the top: with h 640, a stop at y 100 is drawn at 540.
    auto it = p.FindMember("stops");
    if (it != p.MemberEnd() && it->value.IsArray())
        for (const auto& s : it->value.GetArray())
            if (s.IsArray() && s.Size() == 2)
                pts.emplace_back(s[0].GetDouble(), h - s[1].GetDouble());
    // A path needs two points; returning false here makes renderPicture report the recipe as
    // failed.
    if (pts.size() < 2) return false;
    double cx = 0, cy = 0;
    // The pond is centred on the average of the stops, and the path is drawn later, so it crosses
    // over the water where they meet.
    for (const auto& [x, y] : pts) {
        cx += x / pts.size();
        cy += y / pts.size();
    }
    ellipse(cr, cx, cy, w * 0.12, h * 0.1);
    fillStroke(cr, colour("water"));
    ellipse(cr, cx - w * 0.03, cy - h * 0.02, w * 0.055, h * 0.025);
    setColour(cr, {1, 1, 1, 0.5});
    cairo_fill(cr);
    // A closed loop through the stops, as a smooth curve (Catmull-Rom through the points).
    auto path = [&]() {
        const size_t n = pts.size();
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (size_t i = 0; i < n; ++i) {
            // Neighbours are taken modulo n, which closes the loop; adding n before subtracting 1
            // keeps the unsigned index from wrapping below zero when i is 0.
            const auto& p0 = pts[(i + n - 1) % n];
            const auto& p1 = pts[i];
            const auto& p2 = pts[(i + 1) % n];
            const auto& p3 = pts[(i + 2) % n];
            // Each control point lies a sixth of the distance between the neighbouring stops away,
            // so the curve passes through every stop without a corner. For stops (0,0), (60,0),
            // (60,60), (0,60), the first piece has control points (10,-10) and (50,-10).
            cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6,
                           p1.second + (p2.second - p0.second) / 6,
                           p2.first - (p3.first - p1.first) / 6,
                           p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
        }
        cairo_close_path(cr);
    };
    // Each stroke uses up the path, so it is built anew for every layer. Widths 58 and 50 leave a
    // 4 pixel ink edge on each side of the sandy track.
    path();
    strokeOnly(cr, ink, 58);
    path();
    strokeOnly(cr, hex(0xf6e2b3), 50);
    const double d[2] = {16, 22};
    // The canvas has round caps, which lengthen each dash by half the line width at both ends: 16
    // on and 22 off at width 6 shows dashes of 22 with gaps of 16.
    cairo_set_dash(cr, d, 2, 0);
    path();
    strokeOnly(cr, colour("white"), 6);
    cairo_set_dash(cr, nullptr, 0, 0);
    return true;
}

// A round map stop with an icon: {"color", "icon"}.
bool mapStep(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double r = std::min(w, h) / 2 - kLine;
    const Rgba ring = colourParam(p, "color", "orange");
    // The shadow is 6 pixels lower than the disc but stays in the picture: for 100 pixels r is 46,
    // and the shadow ends at y 50 + 6 + 42 = 98.
    ellipse(cr, w / 2, h / 2 + 6, r, r - 4);
    setColour(cr, {0, 0, 0, 0.18});
    cairo_fill(cr);
    ellipse(cr, w / 2, h / 2, r, r - 4);
    fillStroke(cr, ring);
    // The smaller cream disc leaves the outer fifth of the radius as a coloured ring and gives the
    // icon a light ground.
    ellipse(cr, w / 2, h / 2, r * 0.8, r * 0.8 - 4);
    fillStroke(cr, colour("cream"));
    icon(cr, getString(p, "icon", "star"), w / 2, h / 2, r * 1.25);
    return true;
}

// ----- hints, frames, balloons ----------------------------------------------------------------

// A pointing hand. {"pose": "up" | "down" | "drag"}; the fingertip sits at {"tip": [x, y]}
// (fractions of the picture, y down), pointing up-left.
bool hand(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const std::string pose = getString(p, "pose", "up");
    auto tipv = getNumbers(p, "tip");
    // The default tip is used unless exactly two numbers are given. It must match the point the
    // game treats as the fingertip, as the whole hand is placed from it.
    const double tx = (tipv.size() == 2 ? tipv[0] : 0.25) * w;
    const double ty = (tipv.size() == 2 ? tipv[1] : 0.3) * h;
    const double s = w / 150.0;
    if (pose == "down") {
        // Tap ripples around the fingertip.
        for (double a : {200.0, 240.0, 280.0}) {
            // With y downwards, angles from 180 to 360 degrees point upwards, so the three rays
            // fan out above the fingertip, away from the hand.
            const double rad = a * M_PI / 180;
            cairo_move_to(cr, tx + std::cos(rad) * 14 * s, ty + std::sin(rad) * 14 * s);
            cairo_line_to(cr, tx + std::cos(rad) * 26 * s, ty + std::sin(rad) * 26 * s);
        }
        strokeOnly(cr, colour("white"), 5 * s);
    }
    if (pose == "drag") {
        // A motion arrow along the bottom.
        cairo_move_to(cr, w * 0.2, h * 0.9);
        cairo_curve_to(cr, w * 0.4, h * 0.98, w * 0.7, h * 0.98, w * 0.9, h * 0.85);
        strokeOnly(cr, ink, 9 * s);
        cairo_move_to(cr, w * 0.2, h * 0.9);
        cairo_curve_to(cr, w * 0.4, h * 0.98, w * 0.7, h * 0.98, w * 0.9, h * 0.85);
        strokeOnly(cr, colour("white"), 5 * s);
    }
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, -0.55);
    // Shortens the hand by 6% along the finger for the pressed look, with the tip unmoved.
    if (pose == "down") cairo_scale(cr, 1, 0.94);
    cairo_scale(cr, s, s);
    const Rgba skin = colour("skin");
    // Folded fingers and palm below the pointing finger (local: finger along -y from 0,0).
    roundRect(cr, -14, 34, 62, 60, 20);
    fillStroke(cr, skin);
    for (double x : {14.0, 30.0}) {
        roundRect(cr, x - 4, 30, 18, 30, 9);
        fillStroke(cr, skin);
    }
    // Thumb.
    cairo_move_to(cr, -12, 56);
    cairo_curve_to(cr, -30, 48, -34, 36, -26, 30);
    cairo_curve_to(cr, -18, 26, -8, 36, 0, 44);
    fillStroke(cr, skin);
    // Index finger.
    roundRect(cr, -10, 2, 22, 62, 11);
    fillStroke(cr, skin);
    roundRect(cr, -5, 6, 12, 12, 4);
    setColour(cr, {1, 1, 1, 0.6});
    cairo_fill(cr);
    // Sleeve cuff.
    roundRect(cr, -18, 86, 70, 22, 8);
    fillStroke(cr, colour("blue"));
    cairo_restore(cr);
    return true;
}

// The selection frame: a dashed rounded square with round corner handles.
bool selectFrame(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double m = 14;
    roundRect(cr, m, m, w - 2 * m, h - 2 * m, 12);
    // A solid dark line goes under the white dashes, so the frame shows as dark and light in turn
    // and stands out on any background.
    strokeOnly(cr, ink, 7);
    const double d[2] = {14, 10};
    cairo_set_dash(cr, d, 2, 0);
    roundRect(cr, m, m, w - 2 * m, h - 2 * m, 12);
    strokeOnly(cr, colour("white"), 4);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (double x : {m, w - m})
        for (double y : {m, h - m}) {
            // A handle's radius and half its outline come to 12 pixels, less than the margin of
            // 14, so the handles are not cut off at the picture's edge.
            ellipse(cr, x, y, 10, 10);
            fillStroke(cr, colour("yellow"));
        }
    return true;
}

// A balloon on a string: {"color"}.
bool balloon(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba body = colourParam(p, "color", "red");
    const double cx = w / 2, cy = h * 0.33, rx = w * 0.44, ry = h * 0.3;
    // Drawn from back to front: the string begins inside the knot, and the knot's upper tip lies
    // inside the balloon, so each join is hidden by the next shape.
    cairo_move_to(cr, cx, cy + ry + 8);
    cairo_curve_to(cr, cx - 18, h * 0.75, cx + 18, h * 0.85, cx - 4, h - 4);
    strokeOnly(cr, ink, 3);
    cairo_move_to(cr, cx - 10, cy + ry + 12);
    cairo_line_to(cr, cx + 10, cy + ry + 12);
    cairo_line_to(cr, cx, cy + ry - 4);
    cairo_close_path(cr);
    fillStroke(cr, darker(body, 0.15));
    cairo_move_to(cr, cx, cy + ry);
    // The control points lie beyond rx because a curve does not reach them: halfway along, the
    // side is at 0.375 * 1.3 + 0.375 * 1.2 = 0.94 of rx from the centre.
    cairo_curve_to(cr, cx - rx * 1.3, cy + ry * 0.6, cx - rx * 1.2, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 1.2, cy - ry, cx + rx * 1.3, cy + ry * 0.6, cx, cy + ry);
    cairo_close_path(cr);
    fillStroke(cr, body);
    ellipse(cr, cx - rx * 0.4, cy - ry * 0.45, rx * 0.18, ry * 0.26);
    setColour(cr, {1, 1, 1, 0.55});
    cairo_fill(cr);
    return true;
}

// ----- logo, curtain, notice, ad --------------------------------------------------------------

void sproutMark(cairo_t* cr, double cx, double cy, double s) {
    // A pot with a two-leaf sprout.
    cairo_move_to(cr, cx, cy + s * 0.1);
    // The stem gets its dark edge by stroking the same curve twice, the wide one first. Its foot
    // ends below the pot's upper edge, so the pot drawn later hides it.
    cairo_curve_to(cr, cx, cy - s * 0.1, cx + s * 0.02, cy - s * 0.25, cx, cy - s * 0.35);
    strokeOnly(cr, colour("greydark"), s * 0.05 + 2 * kLine);
    cairo_move_to(cr, cx, cy + s * 0.1);
    cairo_curve_to(cr, cx, cy - s * 0.1, cx + s * 0.02, cy - s * 0.25, cx, cy - s * 0.35);
    strokeOnly(cr, colour("greendark"), s * 0.05);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, cy - s * 0.3);
        cairo_curve_to(cr, cx + side * s * 0.1, cy - s * 0.55, cx + side * s * 0.42, cy - s * 0.55,
                       cx + side * s * 0.46, cy - s * 0.42);
        cairo_curve_to(cr, cx + side * s * 0.38, cy - s * 0.26, cx + side * s * 0.12, cy - s * 0.22,
                       cx, cy - s * 0.3);
        fillStroke(cr, colour("green"));
    }
    cairo_move_to(cr, cx - s * 0.32, cy);
    cairo_line_to(cr, cx + s * 0.32, cy);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.42);
    cairo_close_path(cr);
    fillStroke(cr, colour("orange"));
    roundRect(cr, cx - s * 0.36, cy - s * 0.04, s * 0.72, s * 0.12, s * 0.04);
    fillStroke(cr, darker(colour("orange"), 0.1));
}

// The maker's logo: {"background": bool, "name", "tagline"}.
bool logo(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Without the background the area round the mark and the text stays transparent, so the logo
    // can lie on another picture.
    if (getBool(p, "background", true)) {
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.7);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.98, 0.93);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.95, 0.84);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    // Mark, text sizes and distances all follow from s and keep their spacing at any size: 800 by
    // 600 gives s 330, the mark at y 252, the name at 456.6 and the tagline at 522.6.
    const double s = std::min(w, h) * 0.55;
    sproutMark(cr, w / 2, h * 0.42, s);
    const std::string name = getString(p, "name", "Little Sprout");
    text(cr, name, w / 2, h * 0.42 + s * 0.62, s * 0.2, colour("greendark"), Align::Center,
         s * 0.05, colour("white"));
    const std::string tag = getString(p, "tagline");
    if (!tag.empty())
        text(cr, tag, w / 2, h * 0.42 + s * 0.82, s * 0.09, colour("ink"), Align::Center, 0);
    return true;
}

// The loading curtain's backdrop: cream with pastel polka dots.
bool curtain(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    setColour(cr, hex(0xfff6e6));
    cairo_paint(cr);
    const char* dots[] = {"pink", "blue", "yellow", "mint", "lilac"};
    int k = 0;
    for (double y = 30; y < h + 40; y += 80) {
        // Every second row is shifted by half a step: y 30, 110 and 190 give y / 80 as 0, 1 and 2,
        // so shifts of 0, 40 and 0. The colour counter runs on from row to row.
        const double off = (static_cast<int>(y / 80) % 2) * 40;
        for (double x = 20 + off; x < w + 40; x += 80) {
            ellipse(cr, x, y, 16, 16);
            setColour(cr, lighter(colour(dots[k++ % 5]), 0.25));
            cairo_fill(cr);
        }
    }
    return true;
}

// A text strip on a translucent pill: {"text", "icon"}.
bool notice(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    setColour(cr, hex(0x3a2a35, 0.62));
    cairo_fill(cr);
    const std::string s = getString(p, "text");
    double size = h * 0.5;
    // The 2.2h held back covers the round ends and an icon, and is kept free even when there is no
    // icon.
    while (size > 8 && textWidth(cr, s, size) > w - h * 2.2)
        size -= 1;
    const double tw = textWidth(cr, s, size);
    const std::string name = getString(p, "icon");
    // With an icon the text moves right by 0.3h and the icon stands to its left. At the widest
    // text allowed the icon's box still begins 0.175h from the left edge.
    if (!name.empty()) icon(cr, name, w / 2 - tw / 2 - h * 0.55, h / 2, h * 0.75);
    text(cr, s, w / 2 + (name.empty() ? 0 : h * 0.3), h / 2, size, colour("white"), Align::Center,
         0);
    return true;
}

// Paints an opaque grey strip with a dashed frame and one centred text, {"text"}, which is "AD"
// when the key is missing. The text size depends only on the height.
bool adStrip(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    setColour(cr, hex(0xeeeeee));
    cairo_paint(cr);
    const double d[2] = {12, 8};
    cairo_set_dash(cr, d, 2, 0);
    cairo_rectangle(cr, 4, 4, w - 8, h - 8);
    strokeOnly(cr, colour("greydark"), 3);
    cairo_set_dash(cr, nullptr, 0, 0);
    text(cr, getString(p, "text", "AD"), w / 2, h / 2, h * 0.45, colour("greydark"), Align::Center,
         0);
    return true;
}

// ----- panels and text ------------------------------------------------------------------------

// A pop-up panel: {"color", "title", "lines": [...], "textSize", "icon", "header": height}.
bool panel(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba head = colourParam(p, "color", "blue");
    const double header = getNumber(p, "header", 84);
    const double r = 34;
    // The shadow has the panel's shape 8 pixels lower, which is why the panel ends 10 pixels above
    // the bottom of the picture.
    roundRect(cr, 6, 12, w - 12, h - 14, r);
    setColour(cr, {0, 0, 0, 0.2});
    cairo_fill(cr);
    roundRect(cr, 6, 4, w - 12, h - 14, r);
    fillStroke(cr, colour("cream"), kLine * 1.5);
    cairo_save(cr);
    // The header band is a plain rectangle; clipping it to the panel's shape rounds its upper
    // corners.
    roundRect(cr, 6, 4, w - 12, h - 14, r);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, header);
    setColour(cr, head);
    cairo_fill(cr);
    cairo_move_to(cr, 0, header);
    cairo_line_to(cr, w, header);
    strokeOnly(cr, ink, kLine);
    cairo_restore(cr);
    // The band covered the inner half of the panel's outline, so the outline is stroked again once
    // the clip is gone.
    roundRect(cr, 6, 4, w - 12, h - 14, r);
    strokeOnly(cr, ink, kLine * 1.5);
    const std::string title = getString(p, "title");
    const std::string name = getString(p, "icon");
    if (!title.empty()) {
        const double size = header * 0.46;
        const double tw = textWidth(cr, title, size);
        // The icon belongs to the title and is drawn only with one. The title then moves right by
        // 0.3 of the header height, so that the two look centred together.
        if (!name.empty())
            icon(cr, name, w / 2 - tw / 2 - header * 0.45, header / 2 + 2, header * 0.62);
        text(cr, title, w / 2 + (name.empty() ? 0 : header * 0.3), header / 2 + 2, size,
             colour("white"), Align::Center, size * 0.2);
    }
    const double size = getNumber(p, "textSize", 28);
    // With the defaults the first line's middle is at 84 + 39.2 = 123.2 and each next one 40.6
    // lower. Lines are neither wrapped nor shrunk here, so each must fit as written in the entry.
    double y = header + size * 1.4;
    for (const auto& line : getStrings(p, "lines")) {
        // A leading '*' marks a bold blue line and is not printed. An empty string prints nothing
        // but still moves y on, so it works as a spacer.
        const bool strong = !line.empty() && line[0] == '*';
        text(cr, strong ? line.substr(1) : line, w / 2, y, size,
             strong ? colour("bluedark") : colour("ink"), Align::Center, 0, ink, strong);
        y += size * 1.45;
    }
    return true;
}

// Underlined link text: {"text", "color"}.
bool link(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const std::string s = getString(p, "text");
    double size = h * 0.62;
    while (size > 8 && textWidth(cr, s, size) > w - 8)
        size -= 1;
    const Rgba col = colourParam(p, "color", "bluedark");
    text(cr, s, w / 2, h * 0.44, size, col, Align::Center, 0);
    // Measured again after shrinking, so the underline is exactly as long as the text drawn.
    const double tw = textWidth(cr, s, size);
    cairo_move_to(cr, w / 2 - tw / 2, h * 0.86);
    cairo_line_to(cr, w / 2 + tw / 2, h * 0.86);
    strokeOnly(cr, col, 3);
    return true;
}

// Plain lines of text on a transparent picture: {"lines", "color", "outline"}.
bool textPicture(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const auto lines = getStrings(p, "lines");
    // Also keeps the divisions by the number of lines below from dividing by zero.
    if (lines.empty()) return false;
    double size = getNumber(p, "textSize", h / lines.size() * 0.62);
    // All lines share one size. It only ever goes down, so a line already checked still fits after
    // a longer one has shrunk it. For 200 pixels and 4 lines each line gets 50, and the size
    // starts at 31.
    for (const auto& l : lines)
        while (size > 8 && textWidth(cr, l, size) > w - 12)
            size -= 1;
    const double step = h / lines.size();
    const Rgba col = colourParam(p, "color", "ink");
    const double outline = getNumber(p, "outline", 0);
    // The outline is given as a share of the final text size, so it gets thinner as the text
    // shrinks: 0.2 at size 31 is 6.2 pixels.
    for (size_t i = 0; i < lines.size(); ++i)
        text(cr, lines[i], w / 2, step * (i + 0.5), size, col, Align::Center, outline * size,
             colour(getString(p, "outlineColor", "white")));
    return true;
}

// A row of stars: {"count", "color"}.
bool starRow(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const int n = getInt(p, "count", 5);
    const double step = w / n;
    for (int i = 0; i < n; ++i) {
        // One star is larger: the middle one for an odd count, the one just right of the middle
        // for an even count, such as the third of 4.
        const double big = (i == n / 2) ? 1.0 : 0.82;
        starPath(cr, step * (i + 0.5), h * 0.54, h * 0.46 * big, h * 0.2 * big, 5);
        fillStroke(cr, colourParam(p, "color", "yellow"));
    }
    return true;
}

// One icon, large, on a transparent picture: {"icon"}, or a row {"icons": [...]}.
bool iconPicture(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    auto names = getStrings(p, "icons");
    // The list wins over the single name. With neither, one star is drawn, so the division below
    // always has at least one name.
    if (names.empty()) names.push_back(getString(p, "icon", "star"));
    const double step = w / names.size();
    // Icons are square, so the smaller of column width and height limits them: three icons on 300
    // by 100 are 90 pixels each.
    const double size = std::min(step, static_cast<double>(h)) * 0.9;
    for (size_t i = 0; i < names.size(); ++i)
        if (!icon(cr, names[i], step * (i + 0.5), h / 2, size)) return false;
    return true;
}

// The rate-us badge: a gold rounded badge with a big star over a row of small ones.
bool rateBadge(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, kLine, kLine * 2, w - 2 * kLine, h - 3 * kLine, 26);
    setColour(cr, darker(colour("orange"), 0.35));
    cairo_fill(cr);
    roundRect(cr, kLine, kLine, w - 2 * kLine, h - 3.5 * kLine, 26);
    fillStroke(cr, colour("orange"));
    gloss(cr, kLine, kLine, w - 2 * kLine, h - 3.5 * kLine, 16);
    starPath(cr, w / 2, h * 0.4, h * 0.3, h * 0.13, 5);
    fillStroke(cr, colour("yellow"));
    for (int i = 0; i < 5; ++i) {
        // The factor i - 2 runs from -2 to 2 and centres the row. The spacing follows the height,
        // so a wider badge does not spread the stars.
        starPath(cr, w / 2 + (i - 2) * h * 0.2, h * 0.76, h * 0.085, h * 0.038, 5);
        fillStroke(cr, colour("yellow"), kLine * 0.6);
    }
    return true;
}

// A waiting spinner: a ring of dots fading round.
bool spinner(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const int n = 10;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n - M_PI / 2;
        ellipse(cr, w / 2 + std::cos(a) * w * 0.36, w / 2 + std::sin(a) * w * 0.36, w * 0.08,
                w * 0.08);
        Rgba col = colour("bluedark");
        // Opacity climbs from 0.2 at the top dot to 1 at the last, clockwise, so faintest and
        // strongest are neighbours and the ring seems to turn when the picture is rotated.
        col.a = 0.2 + 0.8 * i / (n - 1.0);
        setColour(cr, col);
        cairo_fill(cr);
    }
    return true;
}

// The policy dialog's page: warm white with faint ruled lines.
bool paper(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    setColour(cr, hex(0xfffcf5));
    cairo_paint(cr);
    for (double y = 48; y < c.height(); y += 48) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, c.width(), y);
        strokeOnly(cr, hex(0xe6eef7), 2);
    }
    return true;
}

// A title bar across the top: {"color", "title"}.
bool titleBar(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h - 6);
    setColour(cr, colourParam(p, "color", "blue"));
    cairo_fill(cr);
    // The bar leaves the last 6 rows to this translucent strip, which looks like a shadow on
    // whatever lies below. The ink line drawn next covers the seam between the two.
    cairo_rectangle(cr, 0, h - 6, w, 6);
    setColour(cr, {0, 0, 0, 0.15});
    cairo_fill(cr);
    cairo_move_to(cr, 0, h - 7);
    cairo_line_to(cr, w, h - 7);
    strokeOnly(cr, ink, kLine);
    text(cr, getString(p, "title"), w / 2, (h - 6) / 2, h * 0.42, colour("white"), Align::Center,
         h * 0.08);
    return true;
}

// The game's title in bubbly letters, each letter in the next colour: {"text", "colors"}.
bool title(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const std::string s = getString(p, "text", "Baby Nursery");
    auto cols = getStrings(p, "colors");
    if (cols.empty()) cols = {"pink", "yellow", "blue", "green", "orange", "purple"};
    double size = h * 0.62;
    // The margin depends on the size being tried, because the letters' outlines grow with it and
    // need room at both ends.
    while (size > 8 && textWidth(cr, s, size) > w - size * 0.6)
        size -= 1;
    double x = w / 2 - textWidth(cr, s, size) / 2;
    int k = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The text is taken byte by byte, so it must be plain ASCII; a longer UTF-8 character
        // would be split into pieces.
        const std::string ch(1, s[i]);
        const double adv = textWidth(cr, ch, size);
        if (ch != " ") {
            // k counts only the letters drawn, so the up and down sway and the colours carry on
            // across spaces. In "Baby Nursery" with the default colours, B is raised and pink, a
            // is lowered and yellow, and N, with k 4, is raised and orange.
            const double dy = (k % 2 == 0 ? -1 : 1) * size * 0.05;
            // The first pass, 4 pixels lower and with a wider outline, forms a dark rim and
            // shadow. The second pass puts the coloured letter with its white edge on top.
            text(cr, ch, x + adv / 2, h / 2 + dy + 4, size, darker(colour("ink"), 0), Align::Center,
                 size * 0.24, ink);
            text(cr, ch, x + adv / 2, h / 2 + dy, size, colour(cols[k % cols.size()]),
                 Align::Center, size * 0.16, colour("white"));
            ++k;
        }
        x += adv;
    }
    return true;
}

// Maps the names used in the entries to the functions above; a new recipe can be reached only once
// it is listed here. The table is built on the first call and never changed, so a pointer to one
// of its values stays valid.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"solid", solid},      {"star", star},           {"softdot", softdot},
        {"sparkle", sparkle},  {"flower", flower},       {"confetti", confetti},
        {"streak", streak},    {"button", button},       {"pill", pill},
        {"ribbon", ribbon},    {"baby", baby},           {"eyelids", eyelids},
        {"room", room},        {"map", mapGround},       {"mappath", mapPath},
        {"mapstep", mapStep},  {"hand", hand},           {"selectframe", selectFrame},
        {"balloon", balloon},  {"logo", logo},           {"curtain", curtain},
        {"notice", notice},    {"adstrip", adStrip},     {"panel", panel},
        {"link", link},        {"text", textPicture},    {"stars", starRow},
        {"icon", iconPicture}, {"ratebadge", rateBadge}, {"spinner", spinner},
        {"paper", paper},      {"titlebar", titleBar},   {"title", title},
    };
    return table;
}

}  // namespace

// Lists the names from the table in alphabetical order, as the map keeps them, followed by the
// scene recipes in the order given.
std::vector<std::string> pictureRecipes() {
    std::vector<std::string> out;
    for (const auto& [name, fn] : recipes())
        out.push_back(name);
    for (const auto& name : sceneRecipeNames())
        out.push_back(name);
    return out;
}

bool renderPicture(const Value& entry, std::vector<uint8_t>& png) {
    const std::string file = getString(entry, "file");
    const auto size = getNumbers(entry, "size");
    // Every check comes before anything is drawn. A list that is not exactly two numbers, or a
    // side outside 1 to 4096, is refused, which also bounds the memory a picture can take.
    if (file.empty() || size.size() != 2 || size[0] < 1 || size[1] < 1 || size[0] > 4096 ||
        size[1] > 4096) {
        std::fprintf(stderr, "artgen: picture %s needs a file and a size [w, h]\n", file.c_str());
        return false;
    }
    const std::string recipe = getString(entry, "recipe");
    auto it = recipes().find(recipe);
    // A name in the table here wins over a scene recipe of the same name.
    const Recipe* draw = it != recipes().end() ? &it->second : findSceneRecipe(recipe);
    if (!draw) {
        std::fprintf(stderr, "artgen: %s: unknown recipe \"%s\"\n", file.c_str(), recipe.c_str());
        return false;
    }
    // Fractions are cut off, so 100.7 becomes 100; sides of at least 1 can therefore never end up
    // as zero.
    Canvas canvas(static_cast<int>(size[0]), static_cast<int>(size[1]));
    if (!(*draw)(canvas, entry)) {
        std::fprintf(stderr, "artgen: %s: recipe \"%s\" failed\n", file.c_str(), recipe.c_str());
        return false;
    }
    // Reached only after the recipe has succeeded, so on any failure the caller's vector keeps
    // what it held before.
    png = canvas.png();
    return true;
}

}  // namespace artgen
