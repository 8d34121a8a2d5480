#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB to a colour.
Rgba hex(uint32_t rgb, double alpha = 1.0);
Rgba lighter(Rgba c, double amount);  // towards white, 0..1
Rgba darker(Rgba c, double amount);   // towards black, 0..1

// The one palette of the game's art. Every recipe names its colours from here.
namespace palette {
Rgba colour(const std::string& name);  // "pink", "blue", ... ; unknown names give grey
extern const Rgba ink;                 // outline colour of every shape
}  // namespace palette

// Outline width of every shape, in picture pixels (pictures are drawn at design size).
constexpr double kLine = 4.0;

// A cairo image surface (ARGB32) with its context; y grows downwards as in cairo.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The picture as PNG bytes (cairo writes no time stamp, so equal pixels give equal bytes).
    std::vector<uint8_t> png() const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Drawing helpers on a context. Paths are built by the shape functions; fillStroke fills the
// current path and outlines it with the ink colour.
void setColour(cairo_t* cr, Rgba c);
void fillStroke(cairo_t* cr, Rgba fill, double line = kLine, Rgba outline = palette::ink);
void strokeOnly(cairo_t* cr, Rgba outline, double line);
// Strokes the current path twice: a wide outline, then a narrower line of `inner` over it.
void outlinedStroke(cairo_t* cr, Rgba outline, double outlineWidth, Rgba inner, double innerWidth);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg = -90);
void heartPath(cairo_t* cr, double cx, double cy, double size);
// A soft top highlight that makes a flat shape look glossy.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.35);

enum class Align { Left, Center, Right };
// Text in DejaVu Sans Bold: `size` is the font size in pixels; (x, y) is the anchor point of the
// line's vertical middle. An outline width above 0 draws a rounded outline behind the glyphs.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgba fill,
          Align align = Align::Center, double outline = 0, Rgba outlineColour = palette::ink,
          bool bold = true);
double textWidth(cairo_t* cr, const std::string& s, double size, bool bold = true);

}  // namespace artgen
