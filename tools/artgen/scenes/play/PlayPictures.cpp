// Picture recipes of the play screen: the two babies in parts (a body and an arm, so that the
// animation layouts can swing the arms), their faces (eyelids, crumbs, milk stains, a sad face,
// mouths), the things they are given (apple, napkin, bottle, towel, dolls, pacifiers, puzzle,
// toys), the two puzzle pictures cut into nine pieces, and the move icons of the imitation game.
#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Json.h"
#include "Recipes.h"
#include "scenes/play/PlayGeometry.h"

namespace artgen {

namespace {

using palette::colour;
using palette::ink;
using rapidjson::Value;
using namespace playgeom;

// This colour serves both the fringe and, for the girl, the two bunches beside the head, so the
// two match by construction.
Rgba hair(bool girl) {
    return girl ? hex(0x9a5b3a) : hex(0x6b4a2e);
}
Rgba suit(bool girl) {
    return girl ? colour("pink") : colour("blue");
}
// Only the feet take this darker shade; the boy's cap names its own palette colours in drawBody,
// so a change here does not reach it.
Rgba suitDark(bool girl) {
    return girl ? colour("pinkdark") : colour("bluedark");
}

// ----- the babies ------------------------------------------------------------------------------

// One arm hanging down from the shoulder at (sx, sy): a sleeve and a hand. Picture coordinates.
void drawArm(cairo_t* cr, double sx, double sy, bool girl) {
    // The sleeve stops one hand radius short of the hand's centre: 86 - 14 = 72 below the
    // shoulder, which is just where the hand's circle begins. Hanging from kArmPivotFromTop the
    // hand ends at 14 + 86 + 14 = 114, which leaves 6 pixels of the 120 pixel arm picture for its
    // outline.
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx, sy + kArmLength - kHandRadius);
    // The ink is wider than the sleeve by kLine on either side, which gives an open line an
    // outline. The hand comes afterwards so that it covers the sleeve's end.
    outlinedStroke(cr, ink, kArmWidth + 2 * kLine, suit(girl), kArmWidth);
    ellipse(cr, sx, sy + kArmLength, kHandRadius, kHandRadius);
    fillStroke(cr, colour("skin"));
}

// Body, head and face of a baby without arms, in a kBabyW x kBabyH picture.
void drawBody(cairo_t* cr, bool girl, bool smile) {
    // All positions are fixed pixels of the baby picture and take no account of the canvas size,
    // so a caller that wants another size must scale the context first, as playPose does. Parts
    // are painted from back to front, and changing the order changes what hides what.
    const double cx = kBabyW / 2.0;
    const Rgba skin = colour("skin");
    // Feet.
    for (int side : {-1, 1}) {
        // The feet reach up to y = 320 - 22 - 16 = 282, above the hem at 290, and the onesie
        // painted next hides that overlap.
        ellipse(cr, cx + side * 30, kBabyH - 22, 30, 16);
        fillStroke(cr, suitDark(girl));
    }
    // Onesie.
    cairo_move_to(cr, cx - 46, kNeckY);
    cairo_line_to(cr, cx + 46, kNeckY);
    cairo_curve_to(cr, cx + 62, kNeckY + 60, cx + 72, kBabyH - 60, cx + 64, kBabyH - 30);
    cairo_line_to(cr, cx - 64, kBabyH - 30);
    // This is the right side's curve mirrored about cx and run backwards, so its two control
    // points appear in the opposite order. Change both curves together or the onesie becomes
    // lopsided.
    cairo_curve_to(cr, cx - 72, kBabyH - 60, cx - 62, kNeckY + 60, cx - 46, kNeckY);
    cairo_close_path(cr);
    fillStroke(cr, suit(girl));
    if (girl) {
        // The scallops are 22 pixels wide and 22.4 apart, so their outlines meet and read as one
        // ruffle along the hem.
        for (double x = cx - 56; x <= cx + 56; x += 22.4) {
            ellipse(cr, x, kBabyH - 30, 11, 6);
            fillStroke(cr, colour("white"), kLine * 0.6);
        }
        heartPath(cr, cx, kNeckY + 62, 36);
        fillStroke(cr, colour("red"), kLine * 0.8);
    } else {
        // The bib runs from kNeckY + 4 to kNeckY + 40, which puts its middle at kNeckY + 22, the
        // centre of the star.
        roundRect(cr, cx - 30, kNeckY + 4, 60, 36, 14);
        fillStroke(cr, colour("white"), kLine * 0.8);
        starPath(cr, cx, kNeckY + 22, 14, 6, 5);
        fillStroke(cr, colour("yellow"), kLine * 0.6);
        for (int side : {-1, 1}) {
            ellipse(cr, cx + side * 26, kNeckY + 84, 6, 6);
            fillStroke(cr, colour("yellow"), kLine * 0.5);
        }
    }
    if (girl) {
        // The bunches are centred slightly outside the head's edge, 68 * 1.02 = 69.4 from the
        // middle. They go in before the ears and head, which then cover their inner halves.
        for (int side : {-1, 1}) {
            ellipse(cr, cx + side * kHeadR * 1.02, kHeadY + 6, kHeadR * 0.28, kHeadR * 0.42);
            fillStroke(cr, hair(girl));
        }
    }
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * kHeadR * 0.98, kHeadY + 8, 11, 14);
        fillStroke(cr, skin);
    }
    // The head's lower edge lies at 95 + 68 * 0.96 = 160.3, level with kNeckY, so it closes over
    // the top of the onesie and no neck needs drawing.
    ellipse(cr, cx, kHeadY, kHeadR, kHeadR * 0.96);
    fillStroke(cr, skin);
    // Hair.
    cairo_save(cr);
    // The hair shape is deliberately larger than the head, reaching 1.1 radii sideways and 1.2
    // upwards. Clipping to the head's ellipse trims it, so that only the wavy fringe edge has to
    // be designed.
    ellipse(cr, cx, kHeadY, kHeadR, kHeadR * 0.96);
    cairo_clip(cr);
    cairo_move_to(cr, cx - kHeadR * 1.1, kHeadY - kHeadR * 0.2);
    cairo_curve_to(cr, cx - kHeadR * 0.6, kHeadY - kHeadR * 0.5, cx - kHeadR * 0.2,
                   kHeadY - kHeadR * 0.25, cx, kHeadY - kHeadR * 0.55);
    cairo_curve_to(cr, cx + kHeadR * 0.2, kHeadY - kHeadR * 0.25, cx + kHeadR * 0.6,
                   kHeadY - kHeadR * 0.5, cx + kHeadR * 1.1, kHeadY - kHeadR * 0.2);
    cairo_line_to(cr, cx + kHeadR * 1.1, kHeadY - kHeadR * 1.2);
    cairo_line_to(cr, cx - kHeadR * 1.1, kHeadY - kHeadR * 1.2);
    cairo_close_path(cr);
    fillStroke(cr, hair(girl));
    cairo_restore(cr);
    // Filling the hair painted over the inner half of the head's outline, so the same ellipse is
    // stroked again once the clip is gone.
    ellipse(cr, cx, kHeadY, kHeadR, kHeadR * 0.96);
    strokeOnly(cr, ink, kLine);
    if (girl) {
        // The bow's two triangles share the point (bx, by), and the small ellipse drawn last hides
        // where they meet.
        const double bx = cx + kHeadR * 0.55, by = kHeadY - kHeadR * 0.78;
        for (int side : {-1, 1}) {
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + side * kHeadR * 0.5, by - kHeadR * 0.28);
            cairo_line_to(cr, bx + side * kHeadR * 0.5, by + kHeadR * 0.28);
            cairo_close_path(cr);
            fillStroke(cr, colour("pinkdark"));
        }
        ellipse(cr, bx, by, kHeadR * 0.12, kHeadR * 0.12);
        fillStroke(cr, colour("pink"));
    } else {
        // The cap replaces the bow and lies over the fringe. A curve reaches only three quarters
        // of the way to its control points here: its top is at 0.25 * 0.42 + 0.75 * 1.18 = 0.99
        // radii above the head's centre, y = 27.7, just over the head's own top at 29.7.
        cairo_move_to(cr, cx - kHeadR * 0.88, kHeadY - kHeadR * 0.42);
        cairo_curve_to(cr, cx - kHeadR * 0.8, kHeadY - kHeadR * 1.18, cx + kHeadR * 0.8,
                       kHeadY - kHeadR * 1.18, cx + kHeadR * 0.88, kHeadY - kHeadR * 0.42);
        cairo_close_path(cr);
        fillStroke(cr, colour("bluedark"));
        // The peak sticks out to the right only, which is what makes a pose with flip -1 visibly
        // face the other way.
        cairo_move_to(cr, cx + kHeadR * 0.6, kHeadY - kHeadR * 0.5);
        cairo_curve_to(cr, cx + kHeadR * 1.1, kHeadY - kHeadR * 0.62, cx + kHeadR * 1.4,
                       kHeadY - kHeadR * 0.5, cx + kHeadR * 1.3, kHeadY - kHeadR * 0.36);
        cairo_line_to(cr, cx + kHeadR * 0.8, kHeadY - kHeadR * 0.36);
        cairo_close_path(cr);
        fillStroke(cr, colour("blue"));
    }
    // Eyes and cheeks.
    for (int side : {-1, 1}) {
        // Eye spacing comes from kEyeDx because playFace places its eyelids and tears with the
        // same constant; a literal here would let them drift apart.
        const double ex = cx + side * kEyeDx;
        ellipse(cr, ex, kEyeY, kEyeR * 0.8, kEyeR);
        fillStroke(cr, ink, 0);
        // The highlight is shifted left in both eyes instead of being mirrored by side, so the
        // light seems to come from one direction.
        ellipse(cr, ex - 2.5, kEyeY - 3.5, 2.8, 2.8);
        setColour(cr, colour("white"));
        cairo_fill(cr);
        ellipse(cr, cx + side * 42, kMouthY - 4, 10, 6);
        setColour(cr, lighter(colour("cheek"), 0.1));
        cairo_fill(cr);
    }
    if (smile) {
        // With y pointing down, angles from 0.15 pi to 0.85 pi trace the lower part of the circle,
        // hence a smile. It spans about y = 128 to 136 around kMouthY, and the mouth overlays have
        // to cover that area.
        cairo_arc(cr, cx, kMouthY - 8, 14, 0.15 * M_PI, 0.85 * M_PI);
        strokeOnly(cr, ink, kLine);
    }
}

// {"gender": "nv" | "nan", "part": "full" | "body" | "arm"}.
bool playBaby(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    // A missing gender counts as the girl, while a value other than "nv" gives the boy.
    const bool girl = getString(p, "gender", "nv") == "nv";
    const std::string part = getString(p, "part", "full");
    if (part == "arm") {
        // The arm is drawn unrotated, with its shoulder in the middle of the width and
        // kArmPivotFromTop below the top. Whoever swings the picture must turn it about that
        // point, or the arm slides off the shoulder.
        drawArm(cr, c.width() / 2.0, kArmPivotFromTop, girl);
        return true;
    }
    if (part == "full") {
        // The arms at rest, hanging a little outwards, behind the body's outline.
        for (int side : {-1, 1}) {
            cairo_save(cr);
            // Moving the origin to the shoulder before rotating makes the arm turn about the
            // shoulder; that is why drawArm is then called with (0, 0).
            cairo_translate(cr, kBabyW / 2.0 + side * kShoulderDx, kShoulderY);
            // A positive cairo angle turns clockwise on screen, which carries a hanging hand to
            // the left. The left arm (side -1) therefore gets +20 degrees and its hand lands 86 *
            // sin 20 = 29.4 pixels further out; the right arm gets the opposite sign.
            cairo_rotate(cr, -side * kRestArmDeg * M_PI / 180.0);
            drawArm(cr, 0, 0, girl);
            cairo_restore(cr);
        }
    }
    // The smile is always baked into the body, so other expressions work by laying a playFace
    // picture with a skin patch over it.
    drawBody(cr, girl, true);
    return true;
}

// Face overlays, centred on their picture: {"kind": "yanpi" | "canzha" | "naizei" | "bukaixin" |
// "zhang" | "bi" | "xi"}.
bool playFace(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    // The picture's centre stands for a point of the face that depends on the kind. The eyelids
    // are drawn around cy, so their picture belongs on kEyeY, while the mouth kinds and the sad
    // face measure from the mouth and belong on kMouthY.
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
    const std::string kind = getString(p, "kind");
    const Rgba skin = colour("skin");
    if (kind == "yanpi") {
        // Closed eyelids over both eyes.
        for (int side : {-1, 1}) {
            // The patch has radii 13 and 12 against the eye's 7.2 and 9, so it hides the open eye
            // with some room to spare, including the highlight.
            ellipse(cr, cx + side * kEyeDx, cy, kEyeR + 4, kEyeR + 3);
            setColour(cr, skin);
            cairo_fill(cr);
            cairo_arc(cr, cx + side * kEyeDx, cy - 2, kEyeR, 0.1 * M_PI, 0.9 * M_PI);
            strokeOnly(cr, ink, kLine);
        }
        return true;
    }
    if (kind == "canzha") {
        // Apple crumbs around the mouth and on the chin.
        const double pts[][3] = {{-34, -6, 5}, {-20, 14, 6},  {-6, 20, 4},  {10, 16, 6},
                                 {28, 8, 5},   {36, -10, 4},  {-28, 22, 4}, {20, 24, 5},
                                 {0, 8, 3.5},  {-40, 8, 3.5}, {42, 18, 4}};
        // Each entry is an offset from the centre and a height radius; the width is stretched by
        // 1.3 so that crumbs look like flat flakes instead of dots.
        for (const auto& d : pts) {
            ellipse(cr, cx + d[0], cy + d[1], d[2] * 1.3, d[2]);
            fillStroke(cr, hex(0xfff1b8), 2.0, hex(0xc98d3c));
        }
        return true;
    }
    if (kind == "naizei") {
        // Milk splashes around the mouth, with drips.
        const double blobs[][3] = {{-30, -4, 12}, {-12, 10, 14}, {12, 8, 13}, {32, -2, 11},
                                   {0, 22, 10},   {-38, 16, 8},  {40, 14, 8}};
        cairo_new_path(cr);
        for (const auto& b : blobs) {
            // Without a new sub-path cairo would join the end of one circle to the start of the
            // next with a straight line, and that line would show in the stroke.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + b[0], cy + b[1], b[2], 0, 2 * M_PI);
        }
        // The drips hang below three of the splashes, at the same x offsets of -12, 12 and 32, and
        // start inside them so that there is no gap.
        for (double x : {-12.0, 12.0, 32.0}) {
            cairo_new_sub_path(cr);
            roundRect(cr, cx + x - 4, cy + 10, 8, 22, 4);
        }
        // The splashes overlap within a single path. With the winding rule, circles that run the
        // same way stay solid where they cross, whereas the even-odd rule would punch holes there.
        // Filling them all at once also keeps the slightly transparent white even, with no
        // brighter patches.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setColour(cr, {1, 1, 1, 0.95});
        // The path is preserved because the pale blue stroke below outlines the same shapes.
        cairo_fill_preserve(cr);
        setColour(cr, hex(0xa9c8e0));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        return true;
    }
    if (kind == "bukaixin") {
        // A frown over the smile, and tears running from the eyes.
        ellipse(cr, cx, cy + 8, 24, 15);
        setColour(cr, skin);
        cairo_fill(cr);
        // Angles between pi and 2 pi lie above the circle's centre, so this arc bends the opposite
        // way to the smile. Its top is at cy + 22 - 14 = cy + 8, the middle of the skin patch.
        cairo_arc(cr, cx, cy + 22, 14, 1.15 * M_PI, 1.85 * M_PI);
        strokeOnly(cr, ink, kLine);
        for (int side : {-1, 1}) {
            // The tears sit 6 pixels outside the eye line. With the picture centred on kMouthY
            // (130) each starts at y = 130 - 16 - 10 = 104, within the lower part of the eye, and
            // runs down to 126.
            const double tx = cx + side * (kEyeDx + 6), ty = cy - 16;
            cairo_move_to(cr, tx, ty - 10);
            cairo_curve_to(cr, tx + 8, ty + 2, tx + 8, ty + 10, tx, ty + 12);
            cairo_curve_to(cr, tx - 8, ty + 10, tx - 8, ty + 2, tx, ty - 10);
            fillStroke(cr, colour("water"), 2.5, colour("bluedark"));
            // Sad eyebrows.
            cairo_move_to(cr, cx + side * (kEyeDx - 10), cy - 40);
            cairo_line_to(cr, cx + side * (kEyeDx + 10), cy - 46);
            strokeOnly(cr, ink, kLine);
        }
        return true;
    }
    // Mouths (with a patch of skin that covers the drawn smile).
    ellipse(cr, cx, cy, w * 0.42, h * 0.42);
    // The patch scales with the picture but the mouths drawn on it have fixed pixel sizes. A
    // picture that is too small would leave ends of the smile showing.
    setColour(cr, skin);
    cairo_fill(cr);
    // A kind that matched none of the branches so far arrives here, and the final else turns an
    // unknown or missing kind into the sucking mouth; the recipe still returns true.
    if (kind == "zhang") {
        ellipse(cr, cx, cy, 14, 12);
        fillStroke(cr, hex(0xb23a48));
        // The tongue ends at cy + 10, inside the mouth's lower edge at cy + 12, so it needs no
        // clip.
        ellipse(cr, cx, cy + 5, 8, 5);
        fillStroke(cr, colour("cheek"), 0);
    } else if (kind == "bi") {
        // Chewing: puffed cheeks and a wavy closed mouth.
        cairo_move_to(cr, cx - 14, cy);
        // The control points lie first 6 below and then 6 above the line, so each half makes one
        // full ripple, and both halves meet at cx.
        cairo_curve_to(cr, cx - 7, cy + 6, cx - 3, cy - 6, cx, cy);
        cairo_curve_to(cr, cx + 3, cy + 6, cx + 7, cy - 6, cx + 14, cy);
        strokeOnly(cr, ink, kLine);
        for (int side : {-1, 1}) {
            // cairo_arc runs towards increasing angles, so each side needs its own range: 0.6 pi
            // to 1.4 pi passes through the leftmost point, -0.4 pi to 0.4 pi through the
            // rightmost. Both cheeks thus bulge outwards.
            cairo_arc(cr, cx + side * 20, cy - 2, 7, side < 0 ? 0.6 * M_PI : -0.4 * M_PI,
                      side < 0 ? 1.4 * M_PI : 0.4 * M_PI);
            strokeOnly(cr, ink, 2.5);
        }
    } else {  // "xi": sucking
        ellipse(cr, cx, cy, 7, 8);
        fillStroke(cr, hex(0xb23a48));
    }
    return true;
}

// ----- things ------------------------------------------------------------------------------------

void applePath(cairo_t* cr, double cx, double cy, double r) {
    // The outline starts and ends in the dip below the stem and is r wide on either side at the
    // height of cy. Nothing is painted here: drawApple uses the same path to clip, to fill and to
    // outline, which keeps the three aligned.
    cairo_move_to(cr, cx, cy - r * 0.7);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 1.05, cx + r * 1.1, cy - r * 0.7, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.95, cy + r * 0.7, cx + r * 0.4, cy + r * 1.0, cx, cy + r * 0.85);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 1.0, cx - r * 0.95, cy + r * 0.7, cx - r, cy);
    cairo_curve_to(cr, cx - r * 1.1, cy - r * 0.7, cx - r * 0.5, cy - r * 1.05, cx, cy - r * 0.7);
    cairo_close_path(cr);
}

// Stem and leaf are common to every state of the apple. From three bites on only the core is drawn
// below them; with fewer, the bites are laid over a whole apple, and zero or a negative count
// leaves it untouched.
void drawApple(cairo_t* cr, double cx, double cy, double r, int bites) {
    // Stem and leaf.
    cairo_move_to(cr, cx, cy - r * 0.7);
    cairo_curve_to(cr, cx - 2, cy - r * 0.95, cx + 2, cy - r * 1.1, cx + r * 0.1, cy - r * 1.2);
    strokeOnly(cr, hex(0x7a4a2a), kLine * 1.3);
    cairo_move_to(cr, cx + r * 0.1, cy - r * 0.95);
    cairo_curve_to(cr, cx + r * 0.4, cy - r * 1.35, cx + r * 0.8, cy - r * 1.1, cx + r * 0.75,
                   cy - r * 0.95);
    cairo_curve_to(cr, cx + r * 0.55, cy - r * 0.8, cx + r * 0.3, cy - r * 0.85, cx + r * 0.1,
                   cy - r * 0.95);
    fillStroke(cr, colour("green"), kLine * 0.8);
    if (bites >= 3) {
        // The core.
        cairo_move_to(cr, cx - r * 0.45, cy - r * 0.62);
        // The two sides pull in towards the middle to form the waist: halfway down each is 0.25 *
        // 0.45 + 0.75 * 0.1 = 0.19 r from the centre, against 0.45 r at the ends.
        cairo_curve_to(cr, cx - r * 0.1, cy - r * 0.3, cx - r * 0.1, cy + r * 0.3, cx - r * 0.45,
                       cy + r * 0.78);
        cairo_line_to(cr, cx + r * 0.45, cy + r * 0.78);
        cairo_curve_to(cr, cx + r * 0.1, cy + r * 0.3, cx + r * 0.1, cy - r * 0.3, cx + r * 0.45,
                       cy - r * 0.62);
        cairo_close_path(cr);
        fillStroke(cr, hex(0xfff3c8));
        for (int side : {-1, 1}) {
            ellipse(cr, cx + side * r * 0.12, cy, r * 0.06, r * 0.1);
            fillStroke(cr, hex(0x5a3420), 0);
        }
        return;
    }
    // The clip keeps the highlight and the bites inside the apple. Clipping consumes the path,
    // which is why applePath is called again for the fill.
    cairo_save(cr);
    applePath(cr, cx, cy, r);
    cairo_clip(cr);
    applePath(cr, cx, cy, r);
    setColour(cr, colour("red"));
    cairo_fill(cr);
    ellipse(cr, cx - r * 0.45, cy - r * 0.3, r * 0.22, r * 0.32);
    setColour(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    // Bites: cream half-discs out of the right side.
    for (int b = 0; b < bites; ++b) {
        // The first bite is centred at cy - 0.25 r and the second at cy + 0.3 r. Each is 0.3 r
        // high either way, so two bites just overlap and form one ragged edge.
        const double by = cy - r * 0.25 + b * r * 0.55;
        // The centre lies almost on the apple's right edge, so the clip leaves only the left half
        // of the ellipse: the hollow of a bite.
        ellipse(cr, cx + r * 0.98, by, r * 0.36, r * 0.3);
        fillStroke(cr, hex(0xfff3c8), kLine);
    }
    cairo_restore(cr);
    // The outline waits until the clip is lifted, since inside it only the inner half of the line
    // would appear.
    applePath(cr, cx, cy, r);
    strokeOnly(cr, ink, kLine);
}

// {"bites": 0..3}
bool playApple(Canvas& c, const Value& p) {
    const double r = std::min(c.width(), c.height()) * 0.38;
    // The stem rises 1.2 r above the centre but the body ends only about 0.9 r below it, so the
    // centre moves down by 0.15 r to balance the whole. On a 100 pixel square r is 38 and the
    // apple reaches from about y = 10 to 89.
    drawApple(c.cr(), c.width() / 2.0, c.height() / 2.0 + r * 0.15, r, getInt(p, "bites", 0));
    return true;
}

// A thought bubble with an apple in it.
bool playThought(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    ellipse(cr, w * 0.12, h * 0.9, 7, 7);
    fillStroke(cr, colour("white"), 3);
    // The bubbles grow towards the cloud. The two small ones have fixed radii while the cloud
    // follows the canvas, so their proportions shift with the picture's size.
    ellipse(cr, w * 0.22, h * 0.78, 11, 11);
    fillStroke(cr, colour("white"), 3);
    ellipse(cr, w * 0.58, h * 0.4, w * 0.4, h * 0.36);
    fillStroke(cr, colour("white"));
    drawApple(cr, w * 0.58, h * 0.42, h * 0.2, 0);
    return true;
}

// A folded napkin, white with blue checks.
bool playNapkin(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    cairo_move_to(cr, w * 0.1, h * 0.3);
    cairo_line_to(cr, w * 0.9, h * 0.15);
    cairo_line_to(cr, w * 0.9, h * 0.75);
    cairo_line_to(cr, w * 0.1, h * 0.9);
    cairo_close_path(cr);
    // Preserving the path lets the same outline be filled with white straight after it has become
    // the clip.
    cairo_clip_preserve(cr);
    setColour(cr, colour("white"));
    cairo_fill(cr);
    // Half-transparent bands, 10 pixels on and 10 off, run across the whole canvas in both
    // directions. Where they cross the blue is laid twice and turns deeper, which produces the
    // checks; the clip cuts them to the napkin's slanted shape.
    for (double x = 0; x < w; x += 20) {
        cairo_rectangle(cr, x, 0, 10, h);
        setColour(cr, hex(0x8ec9f0, 0.5));
        cairo_fill(cr);
    }
    for (double y = 0; y < h; y += 20) {
        cairo_rectangle(cr, 0, y, w, 10);
        setColour(cr, hex(0x8ec9f0, 0.5));
        cairo_fill(cr);
    }
    // The outline is built again after the restore, because the clip would have cut off the outer
    // half of its stroke.
    cairo_restore(cr);
    cairo_move_to(cr, w * 0.1, h * 0.3);
    cairo_line_to(cr, w * 0.9, h * 0.15);
    cairo_line_to(cr, w * 0.9, h * 0.75);
    cairo_line_to(cr, w * 0.1, h * 0.9);
    cairo_close_path(cr);
    strokeOnly(cr, ink, kLine);
    // The crease joins the midpoints of the two sides, (0.3 + 0.9) / 2 = 0.6 on the left and (0.15
    // + 0.75) / 2 = 0.45 on the right, and so runs parallel to the slanted edges.
    cairo_move_to(cr, w * 0.1, h * 0.6);
    cairo_line_to(cr, w * 0.9, h * 0.45);
    strokeOnly(cr, hex(0x3f8fd0, 0.7), 2.5);
    return true;
}

// A folded towel with stripes: {"color"}.
bool playTowel(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba col = colour(getString(p, "color", "mint"));
    roundRect(cr, w * 0.08, h * 0.12, w * 0.84, h * 0.76, 18);
    fillStroke(cr, col);
    for (double y : {0.3, 0.7}) {
        cairo_rectangle(cr, w * 0.08 + 2, h * y - 5, w * 0.84 - 4, 10);
        setColour(cr, colour("white"));
        cairo_fill(cr);
    }
    // The front flap ends at 0.88 of the height, exactly where the towel behind it ends (0.12 +
    // 0.76). The fringe below starts from that same line, so all three values move together.
    roundRect(cr, w * 0.08, h * 0.5, w * 0.84, h * 0.38, 18);
    fillStroke(cr, darker(col, 0.1));
    for (double x = w * 0.14; x < w * 0.9; x += 12) {
        cairo_move_to(cr, x, h * 0.88);
        cairo_line_to(cr, x, h * 0.96);
        strokeOnly(cr, ink, 2.5);
    }
    return true;
}

// A baby bottle: {"milk": 0..1}.
bool playBottle(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double milk = getNumber(p, "milk", 1.0);
    // Teat.
    cairo_move_to(cr, w * 0.36, h * 0.2);
    // The teat is painted before the collar, which hides its flat base: the base lies at 0.2 of
    // the height and the collar covers 0.18 to 0.28.
    cairo_curve_to(cr, w * 0.36, h * 0.02, w * 0.64, h * 0.02, w * 0.64, h * 0.2);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xf5c96b));
    // Collar.
    roundRect(cr, w * 0.2, h * 0.18, w * 0.6, h * 0.1, 6);
    fillStroke(cr, colour("pink"));
    // Body with milk.
    roundRect(cr, w * 0.18, h * 0.28, w * 0.64, h * 0.68, 16);
    fillStroke(cr, {0.9, 0.96, 1, 0.9});
    // With no milk, or a negative value, the bottle keeps just its pale glass fill.
    if (milk > 0) {
        cairo_save(cr);
        roundRect(cr, w * 0.18 + 3, h * 0.28 + 3, w * 0.64 - 6, h * 0.68 - 6, 14);
        cairo_clip(cr);
        // The surface rises 0.64 of the height for a full bottle, less than the body's 0.68, so
        // some air stays at the top: milk 1 puts it at 0.32 h, milk 0.5 at 0.64 h. The value is
        // not clamped; the clip is what confines the rectangle, which also runs past the bottom.
        const double top = h * 0.96 - h * 0.64 * milk;
        cairo_rectangle(cr, 0, top, w, h);
        setColour(cr, colour("white"));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The glass outline is stroked once more so that it lies over the milk's edge, and the
    // measuring marks follow so that they show on a full bottle too.
    roundRect(cr, w * 0.18, h * 0.28, w * 0.64, h * 0.68, 16);
    strokeOnly(cr, ink, kLine);
    for (double y : {0.45, 0.6, 0.75}) {
        cairo_move_to(cr, w * 0.18, h * y);
        cairo_line_to(cr, w * 0.34, h * y);
        strokeOnly(cr, colour("bluedark"), 3);
    }
    return true;
}

// A pacifier: {"color"}.
bool playPacifier(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba col = colour(getString(p, "color", "pink"));
    // Ring handle at the bottom, shield, button.
    cairo_arc(cr, w * 0.5, h * 0.72, h * 0.2, 0, 2 * M_PI);
    // The ring is a line drawn twice, 9 wide in ink and then 5 wide in colour, which leaves 2
    // pixels of ink on either side. The arc has to be repeated because stroking clears the path.
    strokeOnly(cr, ink, 9);
    cairo_arc(cr, w * 0.5, h * 0.72, h * 0.2, 0, 2 * M_PI);
    strokeOnly(cr, darker(col, 0.15), 5);
    // The shield reaches down to 0.69 of the height and the ring begins at 0.52, so the shield
    // must come second to look as if the ring hangs behind it.
    ellipse(cr, w * 0.5, h * 0.45, w * 0.44, h * 0.24);
    fillStroke(cr, col);
    ellipse(cr, w * 0.5, h * 0.45, w * 0.14, h * 0.12);
    fillStroke(cr, colour("white"));
    ellipse(cr, w * 0.38, h * 0.38, w * 0.08, h * 0.05);
    setColour(cr, {1, 1, 1, 0.6});
    cairo_fill(cr);
    return true;
}

// The plain square has its top left corner at (x, y) and side s; the knobs on the top and right
// edges lie outside it, so a caller has to leave room there.
void jigsawPath(cairo_t* cr, double x, double y, double s) {
    const double k = s * 0.16;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s * 0.38, y);
    // The circle's centre is 0.6 k outside the edge and the arc starts at 0.8 pi, whose sine is
    // 0.59, so the arc begins and ends almost exactly on the edge, at about 0.37 s and 0.63 s.
    // Changing k's factor, the offset or the angles alone would open a step at the knob's foot.
    cairo_arc(cr, x + s * 0.5, y - k * 0.6, k, 0.8 * M_PI, 2.2 * M_PI);
    cairo_line_to(cr, x + s, y);
    cairo_line_to(cr, x + s, y + s * 0.38);
    cairo_arc(cr, x + s + k * 0.6, y + s * 0.5, k, 1.3 * M_PI, 2.7 * M_PI);
    cairo_line_to(cr, x + s, y + s);
    cairo_line_to(cr, x, y + s);
    cairo_close_path(cr);
}

// A jigsaw piece: {"color"}.
bool playJigsaw(Canvas& c, const Value& p) {
    // The knobs add 1.6 * 0.16 = 0.256 of s at the top and right, hence the off-centre origin. On
    // a 100 pixel square s is 66 and the knobs add 17: the piece then reaches from y = 7 down to
    // 90 and from x = 12 to 95.
    const double s = std::min(c.width(), c.height()) * 0.66;
    jigsawPath(c.cr(), c.width() * 0.12, c.height() * 0.24, s);
    fillStroke(c.cr(), colour(getString(p, "color", "orange")));
    starPath(c.cr(), c.width() * 0.12 + s / 2, c.height() * 0.24 + s / 2, s * 0.22, s * 0.1, 5);
    fillStroke(c.cr(), colour("yellow"), kLine * 0.7);
    return true;
}

// The point (cx, cy) lies inside the head, not in the middle of the bear: the ears rise to 0.42 s
// above it and the feet reach 0.86 s below. All parts are multiples of s, only the outlines keep
// their width.
void drawTeddy(cairo_t* cr, double cx, double cy, double s, Rgba fur) {
    const Rgba snout = lighter(fur, 0.5);
    // Body, arms, feet.
    ellipse(cr, cx, cy + s * 0.42, s * 0.34, s * 0.36);
    fillStroke(cr, fur);
    ellipse(cr, cx, cy + s * 0.46, s * 0.18, s * 0.2);
    fillStroke(cr, snout, kLine * 0.6);
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * s * 0.36, cy + s * 0.34, s * 0.12, s * 0.18);
        fillStroke(cr, fur);
        ellipse(cr, cx + side * s * 0.2, cy + s * 0.76, s * 0.14, s * 0.1);
        fillStroke(cr, fur);
    }
    // Head with ears.
    for (int side : {-1, 1}) {
        // The ears go in before the head, which covers their lower parts.
        ellipse(cr, cx + side * s * 0.26, cy - s * 0.3, s * 0.12, s * 0.12);
        fillStroke(cr, fur);
        ellipse(cr, cx + side * s * 0.26, cy - s * 0.3, s * 0.06, s * 0.06);
        fillStroke(cr, snout, 0);
    }
    ellipse(cr, cx, cy - s * 0.08, s * 0.32, s * 0.28);
    fillStroke(cr, fur);
    ellipse(cr, cx, cy + s * 0.0, s * 0.13, s * 0.1);
    fillStroke(cr, snout, kLine * 0.6);
    ellipse(cr, cx, cy - s * 0.03, s * 0.045, s * 0.035);
    fillStroke(cr, ink, 0);
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * s * 0.12, cy - s * 0.14, s * 0.035, s * 0.04);
        fillStroke(cr, ink, 0);
    }
}

// A teddy bear: {"color"}.
bool playTeddy(Canvas& c, const Value& p) {
    // The bear is taller than wide, so the height is divided by 1.2 before the smaller side is
    // chosen. The cast is there because std::min needs both arguments to be of one type.
    const double s = std::min(static_cast<double>(c.width()), c.height() / 1.2);
    drawTeddy(c.cr(), c.width() / 2.0, c.height() * 0.36, s,
              colour(getString(p, "color", "brown")));
    cairo_t* cr = c.cr();
    // A bow tie.
    const double cx = c.width() / 2.0, cy = c.height() * 0.36 + s * 0.2;
    // The knot is 0.2 s below the anchor, which is the head's lower edge in drawTeddy (-0.08 +
    // 0.28), so the tie sits at the neck. It relies on the same anchor and s as the call above.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + side * s * 0.14, cy - s * 0.07);
        cairo_line_to(cr, cx + side * s * 0.14, cy + s * 0.07);
        cairo_close_path(cr);
        fillStroke(cr, colour("red"), kLine * 0.7);
    }
    return true;
}

// A rattle: a ball with stars on a handle.
bool playRattle(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, w * 0.5, h * 0.5);
    cairo_line_to(cr, w * 0.5, h * 0.86);
    // The handle goes first so that the ball covers its upper end and the knob its lower one.
    outlinedStroke(cr, ink, 22, colour("yellow"), 14);
    ellipse(cr, w * 0.5, h * 0.9, 16, 10);
    fillStroke(cr, colour("orange"));
    ellipse(cr, w * 0.5, h * 0.3, w * 0.34, w * 0.34);
    fillStroke(cr, colour("purple"));
    for (int i = 0; i < 3; ++i) {
        // A step of 2.1 radians is close to a third of a turn, so the stars spread evenly at -1.2,
        // 0.9 and 3.0. Both offsets use the width, which keeps them on a circle inside the ball
        // even when the picture is not square.
        const double a = i * 2.1 - 1.2;
        starPath(cr, w * 0.5 + std::cos(a) * w * 0.16, h * 0.3 + std::sin(a) * w * 0.16, 10, 4.5,
                 5);
        fillStroke(cr, colour("yellow"), 2);
    }
    ellipse(cr, w * 0.38, h * 0.2, 8, 5);
    setColour(cr, {1, 1, 1, 0.6});
    cairo_fill(cr);
    return true;
}

// Plush dolls: {"kind": 1 girl doll, 2 bunny, 3 kitten, 4 duckling}.
bool playDoll(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2;
    // A number outside 1 to 3 gives the duckling. In all four dolls the sizes and sideways offsets
    // are pixels while heights are fractions of h, so a taller picture pulls the parts apart
    // instead of enlarging them.
    const int kind = getInt(p, "kind", 1);
    if (kind == 1) {
        // A rag doll in a yellow dress with red braids.
        cairo_move_to(cr, cx - 20, h * 0.48);
        cairo_line_to(cr, cx + 20, h * 0.48);
        cairo_line_to(cr, cx + 40, h * 0.88);
        cairo_line_to(cr, cx - 40, h * 0.88);
        cairo_close_path(cr);
        fillStroke(cr, colour("yellow"));
        for (int side : {-1, 1}) {
            ellipse(cr, cx + side * 18, h * 0.93, 10, 7);
            fillStroke(cr, colour("red"));
            ellipse(cr, cx + side * 38, h * 0.38, 9, 22);
            fillStroke(cr, colour("orange"));
        }
        ellipse(cr, cx, h * 0.3, 30, 30);
        fillStroke(cr, colour("skin"));
        // The arc covers the upper half of the head, and filling closes it along the diameter,
        // which becomes the edge of the hair.
        cairo_arc(cr, cx, h * 0.3, 30, M_PI, 2 * M_PI);
        fillStroke(cr, colour("orange"));
        for (int side : {-1, 1}) {
            ellipse(cr, cx + side * 10, h * 0.32, 3.5, 3.5);
            fillStroke(cr, ink, 0);
        }
        cairo_arc(cr, cx, h * 0.35, 8, 0.2 * M_PI, 0.8 * M_PI);
        strokeOnly(cr, ink, 3);
        return true;
    }
    if (kind == 2) {
        // A bunny with long ears.
        for (int side : {-1, 1}) {
            // Ears before head again: the head's ellipse hides where they are attached.
            ellipse(cr, cx + side * 14, h * 0.2, 11, 30);
            fillStroke(cr, colour("white"));
            ellipse(cr, cx + side * 14, h * 0.2, 5, 20);
            fillStroke(cr, colour("pink"), 0);
        }
        ellipse(cr, cx, h * 0.72, 34, 32);
        fillStroke(cr, colour("white"));
        ellipse(cr, cx, h * 0.45, 30, 27);
        fillStroke(cr, colour("white"));
        for (int side : {-1, 1}) {
            ellipse(cr, cx + side * 11, h * 0.43, 3.5, 4);
            fillStroke(cr, ink, 0);
        }
        ellipse(cr, cx, h * 0.5, 5, 4);
        fillStroke(cr, colour("pinkdark"), 0);
        return true;
    }
    if (kind == 3) {
        // A grey kitten.
        for (int side : {-1, 1}) {
            cairo_move_to(cr, cx + side * 28, h * 0.3);
            cairo_line_to(cr, cx + side * 22, h * 0.12);
            cairo_line_to(cr, cx + side * 6, h * 0.24);
            cairo_close_path(cr);
            fillStroke(cr, colour("grey"));
        }
        ellipse(cr, cx, h * 0.72, 34, 30);
        fillStroke(cr, colour("grey"));
        ellipse(cr, cx, h * 0.36, 32, 26);
        fillStroke(cr, colour("grey"));
        for (int side : {-1, 1}) {
            ellipse(cr, cx + side * 12, h * 0.34, 4, 6);
            fillStroke(cr, colour("greendark"), 0);
            // Each cheek has two whiskers that leave one point and end 4 pixels above and below
            // its height, so they fan out.
            for (int k : {-1, 1}) {
                cairo_move_to(cr, cx + side * 10, h * 0.41);
                cairo_line_to(cr, cx + side * 36, h * 0.41 + k * 4);
                strokeOnly(cr, ink, 1.5);
            }
        }
        ellipse(cr, cx, h * 0.4, 4, 3);
        fillStroke(cr, colour("pink"), 0);
        return true;
    }
    // A yellow duckling.
    ellipse(cr, cx + 4, h * 0.7, 40, 30);
    fillStroke(cr, colour("yellow"));
    ellipse(cr, cx - 6, h * 0.4, 28, 26);
    fillStroke(cr, colour("yellow"));
    cairo_move_to(cr, cx - 30, h * 0.42);
    cairo_line_to(cr, cx - 50, h * 0.46);
    cairo_line_to(cr, cx - 30, h * 0.5);
    cairo_close_path(cr);
    fillStroke(cr, colour("orange"));
    ellipse(cr, cx - 12, h * 0.36, 4, 4);
    fillStroke(cr, ink, 0);
    cairo_move_to(cr, cx + 2, h * 0.66);
    cairo_curve_to(cr, cx + 20, h * 0.6, cx + 34, h * 0.66, cx + 30, h * 0.76);
    strokeOnly(cr, colour("gold"), 3);
    return true;
}

// ----- the two puzzle pictures
// --------------------------------------------------------------------

// Picture 1: a house in the sun; picture 2: a duck on a pond. Drawn at kPuzzleSize.
void drawPuzzlePicture(cairo_t* cr, int picture) {
    // Coordinates are fractions of kPuzzleSize, and the caller scales them to the canvas. The
    // background is laid with cairo_paint, which floods everything inside the current clip, so a
    // clip must be set before this is called. A number other than 1 gives the duck.
    const double s = kPuzzleSize;
    if (picture == 1) {
        setColour(cr, colour("sky"));
        cairo_paint(cr);
        cairo_rectangle(cr, 0, s * 0.72, s, s * 0.28);
        setColour(cr, colour("grass"));
        cairo_fill(cr);
        ellipse(cr, s * 0.8, s * 0.18, s * 0.1, s * 0.1);
        fillStroke(cr, colour("yellow"));
        cairo_rectangle(cr, s * 0.2, s * 0.45, s * 0.42, s * 0.33);
        fillStroke(cr, colour("cream"));
        cairo_move_to(cr, s * 0.14, s * 0.47);
        cairo_line_to(cr, s * 0.41, s * 0.22);
        cairo_line_to(cr, s * 0.68, s * 0.47);
        cairo_close_path(cr);
        fillStroke(cr, colour("red"));
        cairo_rectangle(cr, s * 0.36, s * 0.6, s * 0.1, s * 0.18);
        fillStroke(cr, colour("brown"));
        cairo_rectangle(cr, s * 0.24, s * 0.52, s * 0.08, s * 0.08);
        fillStroke(cr, colour("sky"), kLine * 0.7);
        cairo_rectangle(cr, s * 0.51, s * 0.52, s * 0.08, s * 0.08);
        fillStroke(cr, colour("sky"), kLine * 0.7);
        // The trunk runs up into the crown, which is painted over its top.
        cairo_rectangle(cr, s * 0.8, s * 0.55, s * 0.05, s * 0.2);
        fillStroke(cr, colour("brown"));
        ellipse(cr, s * 0.825, s * 0.5, s * 0.1, s * 0.1);
        fillStroke(cr, colour("greendark"));
    } else {
        setColour(cr, colour("lilac"));
        cairo_paint(cr);
        // The pond is wider than the picture, 0.55 s either side of the middle, so its water runs
        // off both edges and the clip cuts it.
        ellipse(cr, s * 0.5, s * 0.8, s * 0.55, s * 0.22);
        fillStroke(cr, colour("water"));
        ellipse(cr, s * 0.52, s * 0.62, s * 0.26, s * 0.17);
        fillStroke(cr, colour("yellow"));
        ellipse(cr, s * 0.34, s * 0.4, s * 0.13, s * 0.13);
        fillStroke(cr, colour("yellow"));
        cairo_move_to(cr, s * 0.22, s * 0.4);
        cairo_line_to(cr, s * 0.1, s * 0.44);
        cairo_line_to(cr, s * 0.22, s * 0.47);
        cairo_close_path(cr);
        fillStroke(cr, colour("orange"));
        ellipse(cr, s * 0.31, s * 0.37, s * 0.02, s * 0.02);
        fillStroke(cr, ink, 0);
        cairo_move_to(cr, s * 0.45, s * 0.6);
        cairo_curve_to(cr, s * 0.55, s * 0.52, s * 0.68, s * 0.56, s * 0.66, s * 0.66);
        strokeOnly(cr, colour("gold"), kLine);
        for (double x : {0.15, 0.8}) {
            ellipse(cr, s * x, s * 0.15, s * 0.09, s * 0.05);
            fillStroke(cr, colour("white"), kLine * 0.6);
        }
    }
}

// {"picture": 1 | 2, "piece": 0 the whole picture in a frame | 1..9 one piece (row by row
// from the top left), "ghost": true a faint copy of the whole picture (the board's guide)}.
bool playPuzzle(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const int picture = getInt(p, "picture", 1);
    const int piece = getInt(p, "piece", 0);
    const double s = kPuzzleSize;
    // A number outside 1 to 9, including the default 0, falls through to the whole picture.
    if (piece >= 1 && piece <= 9) {
        const double cell = s / 3;
        // Pieces count from 1, so one is subtracted before splitting: piece 6 gives row 5 / 3 = 1
        // and column 5 % 3 = 2, the right end of the middle row.
        const int row = (piece - 1) / 3, col = (piece - 1) % 3;
        cairo_save(cr);
        // Scaling comes before the shift so that the shift is measured in picture units. Piece 6
        // moves the picture by (-200, -100), which brings its 100 pixel cell to the origin, and on
        // a 150 pixel canvas that cell is then enlarged 1.5 times.
        cairo_scale(cr, c.width() / cell, c.height() / cell);
        cairo_translate(cr, -col * cell, -row * cell);
        cairo_rectangle(cr, col * cell, row * cell, cell, cell);
        cairo_clip(cr);
        drawPuzzlePicture(cr, picture);
        cairo_restore(cr);
        // The white edge is drawn after the restore, in canvas pixels, so it is 3 wide whatever
        // the scale. The inset of half that width keeps the line wholly inside the piece.
        cairo_rectangle(cr, 1.5, 1.5, c.width() - 3, c.height() - 3);
        strokeOnly(cr, colour("white"), 3);
        return true;
    }
    const bool ghost = getBool(p, "ghost", false);
    // The ghost has no margin, so that its slots are exact thirds of the canvas. The framed
    // picture gives up 8 percent of the width on all four sides.
    const double margin = ghost ? 0 : c.width() * 0.08;
    cairo_save(cr);
    cairo_translate(cr, margin, margin);
    cairo_scale(cr, (c.width() - 2 * margin) / s, (c.height() - 2 * margin) / s);
    cairo_rectangle(cr, 0, 0, s, s);
    cairo_clip(cr);
    drawPuzzlePicture(cr, picture);
    cairo_restore(cr);
    if (ghost) {
        // Faint, with the lines of the nine slots.
        cairo_rectangle(cr, 0, 0, c.width(), c.height());
        // A white veil at 0.72 lets 28 percent of the picture's colour through, which makes the
        // guide faint without redrawing it in other colours.
        setColour(cr, {1, 1, 1, 0.72});
        cairo_fill(cr);
        for (int k = 1; k < 3; ++k) {
            cairo_move_to(cr, c.width() * k / 3.0, 0);
            cairo_line_to(cr, c.width() * k / 3.0, c.height());
            cairo_move_to(cr, 0, c.height() * k / 3.0);
            cairo_line_to(cr, c.width(), c.height() * k / 3.0);
        }
        // The dash pattern stays set in the context, so it is cleared again before the solid
        // border is stroked.
        cairo_set_dash(cr, (const double[]){8, 6}, 2, 0);
        strokeOnly(cr, colour("greydark"), 2.5);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_rectangle(cr, 2, 2, c.width() - 4, c.height() - 4);
        strokeOnly(cr, colour("greydark"), 3);
        return true;
    }
    // A wooden frame.
    roundRect(cr, margin * 0.5, margin * 0.5, c.width() - margin, c.height() - margin, 8);
    // The line is as thick as the margin and its path lies half a margin in, so it fills the space
    // between the canvas edge and the picture exactly: at a width of 300 the margin is 24, the
    // path is at 12 and the wood covers 0 to 24.
    cairo_set_line_width(cr, margin);
    setColour(cr, colour("wood"));
    cairo_stroke(cr);
    roundRect(cr, 2, 2, c.width() - 4, c.height() - 4, 10);
    strokeOnly(cr, ink, kLine);
    return true;
}

// ----- the imitation game's move icons ----------------------------------------------------------

// The boy in a move's key pose, on a round badge: {"pose": 1..8, "color"}.
bool playPose(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // movePose answers a number outside 1 to 7 with the spin, so pose 8 and an invalid pose look
    // the same.
    const MovePose pose = movePose(getInt(p, "pose", 1));
    ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    fillStroke(cr, colour(getString(p, "color", "cream")));
    // The baby's full height takes up 0.78 of the badge: at h = 200 the scale is 0.4875 and the
    // boy is 156 pixels tall.
    const double scale = h * 0.78 / kBabyH;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Transforms act on the drawing in reverse order: the baby is first centred on the origin,
    // then squashed and mirrored, then tilted, then moved to the badge's middle. Because the tilt
    // comes after the mirroring, flip does not reverse the direction in which the body leans.
    cairo_rotate(cr, pose.bodyDeg * M_PI / 180.0);
    cairo_scale(cr, scale * pose.flip, scale * pose.squash);
    // Lift is in pixels of the baby picture and shrinks with it, so the jump's 30 becomes 14.6 on
    // a 200 pixel badge. Subtracting it moves the figure up.
    cairo_translate(cr, -kBabyW / 2.0, -kBabyH / 2.0 - pose.lift);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // The arms hang from the shoulders inside the body's transform, so they tilt, squash and
        // mirror with it. For the first pose the left arm's 160 degrees carry its hand out through
        // the left to 81 above and 29 outside the shoulder; the right arm's -160 mirrors that.
        cairo_translate(cr, kBabyW / 2.0 + side * kShoulderDx, kShoulderY);
        // Scene rotations are clockwise on screen: the same sense as cairo's.
        cairo_rotate(cr, (side < 0 ? pose.leftDeg : pose.rightDeg) * M_PI / 180.0);
        drawArm(cr, 0, 0, false);
        cairo_restore(cr);
    }
    drawBody(cr, false, true);
    cairo_restore(cr);
    // Motion marks beside the figure.
    for (int side : {-1, 1}) {
        cairo_arc(cr, w / 2 + side * w * 0.36, h * 0.5, w * 0.06, -0.4 * M_PI, 0.4 * M_PI);
        // For the left mark the arc just built is thrown away and replaced, since its bulge has to
        // face left and needs the other range of angles.
        if (side < 0) {
            cairo_new_path(cr);
            cairo_arc(cr, w / 2 - w * 0.36, h * 0.5, w * 0.06, 0.6 * M_PI, 1.4 * M_PI);
        }
        strokeOnly(cr, colour("orange"), 3);
    }
    return true;
}

// ----- small parts
// ------------------------------------------------------------------------------------

// A crown of stars for the winners.
bool playCrown(Canvas& c, const Value&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, w * 0.1, h * 0.9);
    cairo_line_to(cr, w * 0.1, h * 0.35);
    cairo_line_to(cr, w * 0.3, h * 0.6);
    cairo_line_to(cr, w * 0.5, h * 0.2);
    cairo_line_to(cr, w * 0.7, h * 0.6);
    cairo_line_to(cr, w * 0.9, h * 0.35);
    cairo_line_to(cr, w * 0.9, h * 0.9);
    cairo_close_path(cr);
    fillStroke(cr, colour("gold"));
    for (double x : {0.1, 0.5, 0.9}) {
        // The jewels sit slightly above the three outer points, and the middle point is higher
        // than the others. Comparing doubles for equality works here because x takes the very
        // value 0.5 from the list.
        ellipse(cr, w * x, h * (x == 0.5 ? 0.16 : 0.3), 7, 7);
        fillStroke(cr, colour("red"), 2.5);
    }
    return true;
}

// The progress bar's frame and fill: {"part": "frame" | "fill"}.
bool playBar(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The fill uses the entire canvas while the frame is inset by 3 to leave room for its outline.
    // A missing or other part gives the frame.
    if (getString(p, "part") == "fill") {
        roundRect(cr, 0, 0, w, h, h / 2);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.6, 0.9, 0.5);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.7, 0.35);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the gradient from cairo_set_source, so this gives
        // back only the one obtained at creation, which would otherwise leak.
        cairo_pattern_destroy(g);
        gloss(cr, 0, 0, w, h, h / 2);
        return true;
    }
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    fillStroke(cr, colour("white"));
    return true;
}

// A round pad the tools stand on, and the panels of the pickers and lists:
// {"kind": "pad" | "panel", "color"}.
bool playPanel(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba col = colour(getString(p, "color", "cream"));
    if (getString(p, "kind") == "pad") {
        ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
        // Only the colour's red, green and blue are taken over; the fixed alpha lets the scene
        // show through a little.
        fillStroke(cr, {col.r, col.g, col.b, 0.85});
        ellipse(cr, w / 2, h / 2, w / 2 - 16, h / 2 - 16);
        setColour(cr, {1, 1, 1, 0.35});
        cairo_fill(cr);
        return true;
    }
    // Every kind other than "pad" ends up here as a panel, with a dashed seam 10 pixels inside its
    // edge.
    roundRect(cr, 4, 4, w - 8, h - 8, 28);
    fillStroke(cr, {col.r, col.g, col.b, 0.92});
    roundRect(cr, 14, 14, w - 28, h - 28, 20);
    cairo_set_dash(cr, (const double[]){10, 8}, 2, 0);
    strokeOnly(cr, colour("white"), 3);
    cairo_set_dash(cr, nullptr, 0, 0);
    return true;
}

// The particle texture of the laughing hearts (white, tinted by the emitter).
bool playHeart(Canvas& c, const Value&) {
    // The heart gets no ink outline, so the whole shape stays white and the tint alone decides its
    // colour.
    heartPath(c.cr(), c.width() / 2.0, c.height() * 0.55, c.width() * 0.9);
    setColour(c.cr(), {1, 1, 1, 1});
    cairo_fill(c.cr());
    return true;
}

// A music note, for the rattle's shaking.
bool playNote(Canvas& c, const Value& p) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgba col = colour(getString(p, "color", "purple"));
    ellipse(cr, w * 0.35, h * 0.78, w * 0.2, h * 0.14);
    fillStroke(cr, col, 2.5);
    // The stem starts just inside the right edge of the note's head, 0.35 + 0.2 = 0.55 of the
    // width. Stem and flag form one path, so the line carries on without a break at the top.
    cairo_move_to(cr, w * 0.53, h * 0.76);
    cairo_line_to(cr, w * 0.53, h * 0.12);
    cairo_curve_to(cr, w * 0.7, h * 0.2, w * 0.85, h * 0.28, w * 0.8, h * 0.45);
    strokeOnly(cr, ink, 5);
    return true;
}

// The recipe functions sit in an unnamed namespace and nothing else refers to them, so a new one
// needs a row here to be reachable. The names are looked up as text, so renaming one means
// changing whatever asks for it as well.
const RecipeRegistrar kRecipes[] = {
    {"play_baby", playBaby},       {"play_face", playFace},         {"play_apple", playApple},
    {"play_thought", playThought}, {"play_napkin", playNapkin},     {"play_towel", playTowel},
    {"play_bottle", playBottle},   {"play_pacifier", playPacifier}, {"play_jigsaw", playJigsaw},
    {"play_teddy", playTeddy},     {"play_rattle", playRattle},     {"play_doll", playDoll},
    {"play_puzzle", playPuzzle},   {"play_pose", playPose},         {"play_crown", playCrown},
    {"play_bar", playBar},         {"play_panel", playPanel},       {"play_heart", playHeart},
    {"play_note", playNote},
};

}  // namespace

}  // namespace artgen
