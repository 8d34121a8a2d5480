/*
 * Turns one font entry into a glyph page and the text that describes it, in two passes over the
 * characters. The first pass measures each character on a scratch canvas and places its cell in
 * rows; only then is the page height known, so the second pass draws on a canvas of the final
 * size. The text is written from the same glyph records, which keeps its rectangles in step with
 * the picture. Input that is refused leaves both outputs untouched.
 */
#include "BitmapFont.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "Canvas.h"
#include "Json.h"

namespace artgen {

bool renderBitmapFont(const rapidjson::Value& entry, std::string& fnt, std::vector<uint8_t>& png) {
    const std::string file = getString(entry, "file");
    const std::string page = getString(entry, "page");
    const double size = getNumber(entry, "size", 48);
    const std::string chars = getString(entry, "chars");
    const double outline = getNumber(entry, "outline", 6);
    if (page.empty() || chars.empty() || size < 8 || size > 200) {
        std::fprintf(stderr, "artgen: font %s needs a page, chars and a size\n", file.c_str());
        return false;
    }
    // The check is by byte, so a UTF-8 sequence is refused too. The loops below rely on one byte
    // being one glyph.
    for (unsigned char ch : chars)
        if (ch < 32 || ch > 126) {
            std::fprintf(stderr, "artgen: font %s: only printable ASCII is supported\n",
                         file.c_str());
            return false;
        }
    const int pageW = getInt(entry, "pageWidth", 512);

    // Measure with a scratch surface.
    Canvas scratch(8, 8);
    cairo_t* cr = scratch.cr();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // A stroke reaches half its width beyond the glyph's edge; two more pixels are margin. An
    // outline of 6 gives 3 + 2 = 5 on each side.
    const int pad = static_cast<int>(std::ceil(outline / 2)) + 2;
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent)) + 2 * pad;
    const int base = static_cast<int>(std::ceil(fe.ascent)) + pad;

    struct Glyph {
        int id, x, y, w, h, xoff, yoff, adv;
    };
    std::vector<Glyph> glyphs;
    int x = 0, y = 0;
    for (unsigned char ch : chars) {
        const char s[2] = {static_cast<char>(ch), 0};
        cairo_text_extents_t te;
        cairo_text_extents(cr, s, &te);
        Glyph g;
        g.id = ch;
        g.w = static_cast<int>(std::ceil(te.x_advance)) + 2 * pad;
        g.h = lineHeight;
        // A cell that would cross the right edge opens a new row. Cells stay two pixels apart in
        // both directions.
        if (x + g.w > pageW) {
            x = 0;
            y += lineHeight + 2;
        }
        g.x = x;
        g.y = y;
        // The cell starts pad pixels left of the pen, while the advance leaves the padding out, so
        // letters keep their normal spacing and only the padded cells overlap.
        g.xoff = -pad;
        g.yoff = 0;
        g.adv = static_cast<int>(std::lround(te.x_advance));
        glyphs.push_back(g);
        x += g.w + 2;
    }
    int pageH = 64;
    // Doubles from 64 until the last row fits: 150 pixels of rows give a page of 256.
    while (pageH < y + lineHeight)
        pageH *= 2;

    Canvas canvas(pageW, pageH);
    cr = canvas.cr();
    const Rgba fill = palette::colour(getString(entry, "color", "white"));
    for (const auto& g : glyphs) {
        const char s[2] = {static_cast<char>(g.id), 0};
        cairo_save(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size);
        cairo_move_to(cr, g.x + pad, g.y + base);
        cairo_text_path(cr, s);
        if (outline > 0) {
            setColour(cr, palette::ink);
            cairo_set_line_width(cr, outline);
            cairo_stroke_preserve(cr);
        }
        setColour(cr, fill);
        // Filling after the stroke covers the outline's inner half, so the letter keeps its full
        // weight.
        cairo_fill(cr);
        cairo_restore(cr);
    }
    png = canvas.png();

    std::ostringstream out;
    out << "info face=\"DejaVu Sans\" size=" << static_cast<int>(size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
           " spacing=2,2\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW
        << " scaleH=" << pageH << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << page << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const auto& g : glyphs)
        out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w
            << " height=" << g.h << " xoffset=" << g.xoff << " yoffset=" << g.yoff
            << " xadvance=" << g.adv << " page=0 chnl=15\n";
    fnt = out.str();
    return true;
}

}  // namespace artgen
