/*
 * Loads a list of pictures, shrinks each to a common width and writes them as one grid in a single
 * PNG. The first pass in writeContactSheet decodes the files and finds the tallest scaled height,
 * which sets the cell height; the second draws label and picture into a shared RGBA byte buffer.
 * The helpers write straight into that buffer at pixel offsets, so they depend on the sheet size
 * worked out between the passes. A picture that fails to load keeps its index, so the later ones
 * stay in their places.
 */
#include "tools/harness/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace harness {

namespace {

constexpr int kGap = 8;
constexpr uint8_t kBackground = 40;
constexpr int kLabelHeight = 26;
constexpr int kLabelPoints = 16;
constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Writes `text` in light grey into the sheet, left-aligned at (x0, y0), cut at `maxWidth`.
void drawLabel(TTF_Font* font, const std::string& text, std::vector<uint8_t>& sheet, int sheetW,
               int sheetH, int x0, int y0, int maxWidth) {
    if (text.empty()) return;
    // Too long for the cell: shortened at a character boundary, with an ellipsis.
    auto width = [font](const std::string& t) {
        int w = 0, h = 0;
        // A failed measurement counts as width 0, so the text is taken to fit and is left whole;
        // the drawing loop still cuts it at maxWidth.
        return TTF_SizeUTF8(font, t.c_str(), &w, &h) == 0 ? w : 0;
    };
    std::string shown = text;
    if (width(shown) > maxWidth) {
        const std::string ellipsis = "\u2026";
        while (!shown.empty() && width(shown + ellipsis) > maxWidth) {
            size_t cut = shown.size() - 1;
            // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping back over them to
            // the lead byte removes the whole character: for "é" (C3 A9) both bytes go, never just
            // the second.
            while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
                --cut;
            shown.resize(cut);
        }
        shown += ellipsis;
    }
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{230, 230, 230, 255});
    if (!rendered) return;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which the q[0] to
    // q[3] indexing below needs.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    const int w = std::min(rgba->w, maxWidth);
    for (int y = 0; y < rgba->h && y0 + y < sheetH; ++y) {
        // Rows are stepped by pitch, since SDL may pad a row beyond w * 4 bytes.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < w && x0 + x < sheetW; ++x) {
            const uint8_t* q = row + x * 4;
            uint8_t* d = &sheet[(static_cast<size_t>(y0 + y) * sheetW + (x0 + x)) * 4];
            // Only the three colours are blended, by the glyph's coverage in q[3]; the sheet's own
            // alpha stays 255.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((q[c] * q[3] + d[c] * (255 - q[3])) / 255);
        }
    }
    SDL_FreeSurface(rgba);
}

// The label font, opened once for the process (null, with a log line, when it cannot be).
TTF_Font* labelFont() {
    // The static keeps a failure too: after a null result the font is not tried again and the log
    // line appears once.
    static TTF_Font* font = [] {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            sprout::log("contact sheet: no font engine (%s); stops are not labelled",
                        TTF_GetError());
            return static_cast<TTF_Font*>(nullptr);
        }
        TTF_Font* f = TTF_OpenFont(kLabelFont, kLabelPoints);
        if (!f)
            sprout::log("contact sheet: cannot open %s (%s); stops are not labelled", kLabelFont,
                        TTF_GetError());
        return f;
    }();
    return font;
}

bool load(const std::string& file, sprout::Image& img) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        sprout::log("contact sheet: cannot read %s", file.c_str());
        return false;
    }
    return img.initWithBytes(bytes, file);
}

// Averages the source pixels under each target pixel (a box filter), into `sheet` at (x0, y0).
void blitScaled(const sprout::Image& src, int w, int h, std::vector<uint8_t>& sheet, int sheetW,
                int x0, int y0) {
    const int sw = src.getWidth(), sh = src.getHeight();
    const auto& p = src.getPixels();
    for (int y = 0; y < h; ++y) {
        // Target row y covers source rows sy0 up to but not including sy1. With 10 rows shrunk to
        // 4, row 1 averages rows 2 to 4. When a picture is enlarged the range could be empty, so
        // at least one row is taken; the columns do the same, and n is therefore never 0.
        int sy0 = y * sh / h, sy1 = std::max(sy0 + 1, (y + 1) * sh / h);
        for (int x = 0; x < w; ++x) {
            int sx0 = x * sw / w, sx1 = std::max(sx0 + 1, (x + 1) * sw / w);
            unsigned sum[3] = {0, 0, 0};
            unsigned n = 0;
            for (int yy = sy0; yy < sy1; ++yy)
                for (int xx = sx0; xx < sx1; ++xx) {
                    const uint8_t* q = &p[(static_cast<size_t>(yy) * sw + xx) * 4];
                    // Over the background, by the pixel's alpha.
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (q[c] * q[3] + kBackground * (255 - q[3])) / 255;
                    ++n;
                }
            uint8_t* d = &sheet[(static_cast<size_t>(y0 + y) * sheetW + (x0 + x)) * 4];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(sum[c] / n);
            d[3] = 255;
        }
    }
}

}  // namespace

bool writeContactSheet(const std::vector<std::string>& files, const std::string& out,
                       std::string& error, int thumbWidth, int maxColumns,
                       const std::vector<std::string>& labels) {
    std::vector<sprout::Image> images(files.size());
    int cellH = 0, loaded = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!load(files[i], images[i])) continue;
        ++loaded;
        // The height that keeps the proportions: a 2340x1080 picture at width 400 gets 1080 * 400
        // / 2340 = 184.6, so 185 rows.
        int h = static_cast<int>(std::lround(static_cast<double>(images[i].getHeight()) *
                                             thumbWidth / images[i].getWidth()));
        cellH = std::max(cellH, std::max(1, h));
    }
    if (!loaded) {
        error = "no picture to put on the contact sheet";
        return false;
    }
    const int n = static_cast<int>(files.size());
    // As near to a square as maxColumns allows: 10 files give ceil(3.16) = 4 columns and (10 + 3)
    // / 4 = 3 rows. maxColumns must be at least 1.
    const int cols = std::min(maxColumns, std::max(1, static_cast<int>(std::ceil(std::sqrt(n)))));
    const int rows = (n + cols - 1) / cols;
    TTF_Font* font = labels.empty() ? nullptr : labelFont();
    const int band = font ? kLabelHeight : 0;
    // One gap before the first cell and one after each: 4 columns of 400 make 8 + 4 * 408 = 1640
    // pixels.
    const int sheetW = kGap + cols * (thumbWidth + kGap);
    const int sheetH = kGap + rows * (cellH + band + kGap);
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH * 4, kBackground);
    for (size_t i = 3; i < sheet.size(); i += 4)
        sheet[i] = 255;
    for (int i = 0; i < n; ++i) {
        const int x0 = kGap + (i % cols) * (thumbWidth + kGap);
        const int top = kGap + (i / cols) * (cellH + band + kGap);
        if (font && static_cast<size_t>(i) < labels.size())
            drawLabel(font, labels[i], sheet, sheetW, sheetH, x0, top + cellH + 4, thumbWidth);
        const sprout::Image& img = images[i];
        if (img.empty()) continue;
        int h = static_cast<int>(
            std::lround(static_cast<double>(img.getHeight()) * thumbWidth / img.getWidth()));
        // Uses the same rounding as the first pass, so the height fits the cell; the lower bound
        // gives a very flat picture one row.
        h = std::clamp(h, 1, cellH);
        // A picture lower than the cell is centred in it, while its label stays at the cell's foot
        // so that labels line up along a row.
        blitScaled(img, thumbWidth, h, sheet, sheetW, x0, top + (cellH - h) / 2);
    }
    sprout::Image result(sheetW, sheetH, std::move(sheet));
    if (!result.savePNG(out, false)) {
        error = "cannot write " + out;
        return false;
    }
    return true;
}

}  // namespace harness
