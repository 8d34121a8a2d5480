// Pictures decoded from bytes: PNG and JPEG, garbage, truncation and size limits; PNG decoded a
// band of rows at a time.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/support/EngineTest.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

// Builds PNG and JPEG bytes in memory and checks that Image, PngRowDecoder and TextureCache turn
// them into the right pixels or refuse them. Some inputs are encoded through Image itself, others
// by calling libjpeg and libpng directly, and two helpers overwrite the size in a finished header.
// Image::initWithBytes decodes a picture as a whole and is the reference: the row decoder's pixels
// and failures are compared with its own. Failure tests also look for the picture's name in the
// collected log lines.
class ImageTest : public EngineTest {};

std::vector<uint8_t> pngOf(int w, int h, Color4B c) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Each texel is written as the raw bytes of the colour, so this relies on Color4B being four
    // bytes in the order r, g, b, a.
    for (size_t i = 0; i < px.size(); i += 4)
        std::memcpy(&px[i], &c, 4);
    return *Image(w, h, std::move(px)).encodePNG(true);
}

std::vector<uint8_t> jpegOf(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it. libjpeg's standard handler ends the process on a fatal error, so no failure is
    // returned from here.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null pointer and size 0, libjpeg allocates the output buffer itself and grows it as
    // needed; the caller has to release it with free.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    // The input colour space must be set before jpeg_set_defaults, which chooses the file's own
    // colour space from it.
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x)
        row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    // The same row is written h times; jpeg_write_scanlines advances next_scanline, which ends the
    // loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    // `out` and `size` are final only after jpeg_finish_compress, and the bytes must be copied
    // before the buffer is freed.
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

// Bitwise CRC-32 as PNG chunks use it: it starts from all ones, takes the low bit first and
// inverts the result.
uint32_t crc32(const uint8_t* data, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // `0u - (c & 1u)` is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is mixed in only for a set bit. With c = 1 the shift leaves 0 and the result is
        // 0xedb88320.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Big-endian, as PNG stores its numbers: 5000 becomes 00 00 13 88.
void put32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// A PNG whose header claims w × h (its CRC kept valid), with the small picture's data after.
std::vector<uint8_t> pngClaiming(uint32_t w, uint32_t h) {
    auto bytes = pngOf(2, 2, Color4B(1, 2, 3, 255));
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, ..., CRC at 29.
    put32(&bytes[16], w);
    put32(&bytes[20], h);
    // The CRC covers the 4 type bytes and 13 header bytes from offset 12, not the length, and ends
    // where it is stored: 12 + 17 = 29. It must be computed after both sizes are written;
    // otherwise the picture could be refused for a bad CRC and the size limits would go untested.
    put32(&bytes[29], crc32(&bytes[12], 17));
    return bytes;
}

// A JPEG whose frame header claims w × h.
std::vector<uint8_t> jpegClaiming(uint16_t w, uint16_t h) {
    auto bytes = jpegOf(8, 8, 10, 20, 30);
    // Starts after the two-byte start marker and looks for a baseline or progressive frame header.
    // Behind the marker come 2 length bytes and 1 precision byte, then height and width, hence
    // offsets 5 and 7. The bound keeps i + 8 inside the data.
    for (size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xff && (bytes[i + 1] == 0xc0 || bytes[i + 1] == 0xc2)) {
            bytes[i + 5] = uint8_t(h >> 8), bytes[i + 6] = uint8_t(h);
            bytes[i + 7] = uint8_t(w >> 8), bytes[i + 8] = uint8_t(w);
            break;
        }
    }
    return bytes;
}

// A PNG written by libpng's own writer: `colour` and `depth` as PNG names them, samples that
// differ from texel to texel, and optional interlacing, transparency and gamma chunks.
struct PngKind {
    // The defaults describe a plain 8-bit RGBA picture. Tests fill the fields by position, so
    // their order matters: {PNG_COLOR_TYPE_RGB, 8, false, true} sets `transparency`.
    int colour = PNG_COLOR_TYPE_RGB_ALPHA;
    int depth = 8;
    bool interlaced = false;
    bool transparency = false;
    bool gamma = false;
    bool srgb = false;
};

std::vector<uint8_t> pngWritten(int w, int h, const PngKind& kind) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            // The pointer is the `&out` handed to png_set_write_fn, so every piece libpng produces
            // is appended to the result.
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), kind.depth,
                 kind.colour, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    png_byte alphas[16];
    // Sixteen entries are all that a 4-bit index can reach. The alphas run from 0 to 15 × 17 =
    // 255, so the transparent palette covers the whole range.
    for (int i = 0; i < 16; ++i) {
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                      static_cast<png_byte>(i * 5)};
        alphas[i] = static_cast<png_byte>(i * 17);
    }
    if (kind.colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 16);
    if (kind.transparency) {
        png_color_16 key{};
        // One colour, 3 in every channel, is marked transparent; a palette picture gets an alpha
        // for each entry instead.
        key.red = key.green = key.blue = key.gray = 3;
        if (kind.colour == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, alphas, 16, nullptr);
        else
            png_set_tRNS(png, info, nullptr, 0, &key);
    }
    if (kind.gamma) png_set_gAMA(png, info, 1.0);
    if (kind.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    // Header, palette, transparency and colour chunks must all be set before this call writes
    // them.
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(h), std::vector<uint8_t>(rowBytes));
    // Palette samples stay below 16 so that each names an existing entry. At 4 bits a byte holds
    // two texels, and multiplying by 17 puts the same index in both halves: 5 × 17 = 0x55.
    for (int y = 0; y < h; ++y)
        for (size_t i = 0; i < rowBytes; ++i)
            rows[y][i] = kind.colour == PNG_COLOR_TYPE_PALETTE
                             ? static_cast<uint8_t>(((i + y) % 16) * (kind.depth == 8 ? 1 : 17))
                             : static_cast<uint8_t>((i * 7 + y * 13 + i / channels) % 251);
    std::vector<png_bytep> pointers;
    for (auto& r : rows)
        pointers.push_back(r.data());
    // An interlaced picture is written in several passes over the rows, which is why all rows are
    // built beforehand.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Decodes in steps whose deadline has passed (one row each); false on an error.
bool decodeInSteps(PngRowDecoder& decoder, int& steps) {
    steps = 0;
    while (!decoder.done()) {
        // The deadline is the present moment, so it has run out by the time the decoder compares
        // it with the clock.
        if (!decoder.decodeRows(std::chrono::steady_clock::now())) return false;
        ++steps;
    }
    return true;
}

TEST_F(ImageTest, DecodesPngWithStraightAlpha) {
    auto bytes = pngOf(3, 2, Color4B(200, 100, 50, 128));
    Image img;
    ASSERT_TRUE(img.initWithBytes(bytes, "icon"));
    EXPECT_EQ(img.getWidth(), 3);
    EXPECT_EQ(img.getHeight(), 2);
    // The colour must come back as it went in; premultiplied, the red of 200 would read about 200
    // × 128 / 255 = 100.
    EXPECT_EQ(img.getPixel(2, 1), Color4B(200, 100, 50, 128));
}

TEST_F(ImageTest, DecodesJpegAsOpaqueRgba) {
    auto bytes = jpegOf(16, 8, 200, 40, 40);
    Image img;
    ASSERT_TRUE(img.initWithBytes(bytes, "photo.jpg"));
    EXPECT_EQ(img.getWidth(), 16);
    EXPECT_EQ(img.getHeight(), 8);
    Color4B p = img.getPixel(5, 5);
    // JPEG is lossy, so even a flat colour may come back a few levels off.
    EXPECT_NEAR(p.r, 200, 6);
    EXPECT_NEAR(p.g, 40, 6);
    EXPECT_NEAR(p.b, 40, 6);
    EXPECT_EQ(p.a, 255);
}

TEST_F(ImageTest, RejectsBadBytesWithALogLineNamingThePicture) {
    auto png = pngOf(8, 8, Color4B(1, 2, 3, 4));
    auto jpeg = jpegOf(32, 32, 1, 2, 3);
    // The size cases break one limit at a time where they can: 5000 and 4097 exceed 4096 on a
    // side, while 4096 × 1100 × 4 = 18,022,400 bytes has permitted sides but passes 16 MiB. In
    // "png-huge" the product of the sides does not fit in 32 bits.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty-bytes", {}},
        {"garbage-bytes", std::vector<uint8_t>(100, 0x5a)},
        {"text-not-picture", {'h', 'e', 'l', 'l', 'o'}},
        {"png-signature-only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png-truncated", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"jpeg-truncated", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 3)},
        {"png-too-wide", pngClaiming(5000, 1)},
        {"png-too-tall", pngClaiming(1, 4097)},
        {"png-over-16MiB", pngClaiming(4096, 4096)},
        {"png-huge", pngClaiming(0x7fffffff, 0x7fffffff)},
        {"jpeg-too-wide", jpegClaiming(5000, 8)},
        {"jpeg-over-16MiB", jpegClaiming(4096, 1100)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the line found below comes from this decode.
        logLines.clear();
        Image img;
        EXPECT_FALSE(img.initWithBytes(c.bytes, c.name));
        EXPECT_TRUE(img.empty());
        EXPECT_TRUE(logged(c.name));
    }
}

TEST_F(ImageTest, LimitsAreInclusive) {
    // 2048 × 2048 × 4 bytes is exactly 16 MiB: accepted.
    std::vector<uint8_t> px(2048u * 2048u * 4u, 255);
    auto bytes = Image(2048, 2048, std::move(px)).encodePNG(true);
    ASSERT_TRUE(bytes);
    Image img;
    EXPECT_TRUE(img.initWithBytes(*bytes, "edge"));
    EXPECT_EQ(img.getWidth(), 2048);
    // 4096 is the longest side accepted; a single row keeps the byte count far below the other
    // limit.
    std::vector<uint8_t> line(4096u * 4u, 7);
    auto wide = Image(4096, 1, std::move(line)).encodePNG(false);
    ASSERT_TRUE(wide);
    EXPECT_TRUE(img.initWithBytes(*wide, "wide"));
}

TEST_F(ImageTest, PngRoundTripWithAndWithoutAlpha) {
    std::vector<uint8_t> px = {10, 20, 30, 40, 50, 60, 70, 255};
    Image src(2, 1, px);
    Image a, b;
    ASSERT_TRUE(a.initWithBytes(*src.encodePNG(true), "a"));
    ASSERT_TRUE(b.initWithBytes(*src.encodePNG(false), "b"));
    EXPECT_EQ(a.getPixels(), px);
    // Dropping alpha leaves the colour as it was, not multiplied by the alpha of 40.
    EXPECT_EQ(b.getPixel(0, 0), Color4B(10, 20, 30, 255));
}

TEST_F(ImageTest, PremultiplyAndBackKeepsOpaqueAndClearsTransparent) {
    std::vector<uint8_t> px = {255, 128, 0, 255, 255, 128, 0, 128, 99, 99, 99, 0};
    auto copy = px;
    Image::premultiply(copy);
    // 255 × 128 / 255 = 128, and 128 × 128 / 255 = 64.25, kept as 64.
    EXPECT_EQ(copy[4], 128);
    EXPECT_EQ(copy[5], 64);
    Image::unpremultiply(copy);
    EXPECT_EQ(std::vector<uint8_t>(copy.begin(), copy.begin() + 4),
              std::vector<uint8_t>(px.begin(), px.begin() + 4));
    // Going back gives 64 × 255 / 128 = 127.5, so rounding may cost a level or so.
    EXPECT_NEAR(copy[5], 128, 2);
    // At alpha 0 the colour 99 is lost when premultiplied and cannot be restored, so it stays 0.
    EXPECT_EQ(copy[8], 0);
}

TEST_F(ImageTest, TexturesFromBytesAreCachedByKeyAndEmptyOnFailure) {
    auto& cache = TextureCache::getInstance();
    auto bytes = pngOf(4, 6, Color4B(9, 9, 9, 255));
    Texture* t = cache.addImageFromBytes("icon:1", bytes);
    EXPECT_EQ(t->getPixelsWide(), 4);
    EXPECT_EQ(t->getPixelsHigh(), 6);
    EXPECT_EQ(t->getMemoryBytes(), 4u * 6u * 4u);
    // A known key is answered from the cache; the null bytes would otherwise fail to decode.
    EXPECT_EQ(cache.addImageFromBytes("icon:1", nullptr, 0), t);
    EXPECT_EQ(cache.getTextureForKey("icon:1"), t);
    // A failure still gives a texture object, an empty one, but leaves nothing stored under its
    // key.
    Texture* bad = cache.addImageFromBytes("icon:2", std::vector<uint8_t>(10, 1));
    EXPECT_TRUE(bad->isEmpty());
    EXPECT_EQ(cache.getTextureForKey("icon:2"), nullptr);
    EXPECT_TRUE(logged("icon:2"));
    // The cache is a single shared instance, so its entries would otherwise remain for later
    // tests.
    cache.removeAllTextures();
}

// The row decoder takes the plain 8-bit RGB and RGBA pictures (sRGB) and gives, row by row, the
// pixels of the whole decoder; it leaves every other kind to the whole decoder.
TEST_F(ImageTest, RowDecodingGivesTheWholeDecodersPixelsOrLeavesThePictureToIt) {
    struct Case {
        const char* name;
        PngKind kind;
        bool taken;
    } cases[] = {
        {"rgba", {PNG_COLOR_TYPE_RGB_ALPHA, 8}, true},
        {"rgb", {PNG_COLOR_TYPE_RGB, 8}, true},
        {"rgba-interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true}, false},
        {"rgb-16-bit", {PNG_COLOR_TYPE_RGB, 16}, false},
        {"rgb-with-transparent-colour", {PNG_COLOR_TYPE_RGB, 8, false, true}, false},
        {"rgba-with-gamma", {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, true}, false},
        {"rgb-srgb", {PNG_COLOR_TYPE_RGB, 8, false, false, false, true}, true},
        {"palette", {PNG_COLOR_TYPE_PALETTE, 8}, false},
        {"palette-4-bit-transparent", {PNG_COLOR_TYPE_PALETTE, 4, false, true}, false},
        {"gray", {PNG_COLOR_TYPE_GRAY, 8}, false},
        {"gray-alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd width leaves a half-used byte in 4-bit rows: 37 × 4 = 148 bits take 19 bytes.
        const auto bytes = pngWritten(37, 23, c.kind);
        Image whole;
        // The whole decoder must accept every kind listed, including those the row decoder
        // declines.
        ASSERT_TRUE(whole.initWithBytes(bytes, c.name));
        PngRowDecoder decoder;
        ASSERT_EQ(decoder.begin(bytes.data(), bytes.size()), c.taken);
        if (!c.taken) continue;
        int steps = 0;
        ASSERT_TRUE(decodeInSteps(decoder, steps));
        EXPECT_EQ(steps, 23);
        Image rows = decoder.takeImage();
        EXPECT_EQ(rows.getWidth(), 37);
        EXPECT_EQ(rows.getHeight(), 23);
        EXPECT_EQ(rows.getPixels(), whole.getPixels());
    }
}

// Broken bytes never give a picture: begin() refuses them or a step fails, as the whole decoder
// fails on them; a JPEG is left to the whole decoder.
TEST_F(ImageTest, RowDecodingFailsWhereTheWholeDecoderFails) {
    auto png = pngWritten(16, 16, {});
    auto crcBroken = png;
    // The closing IEND chunk takes 12 bytes and the CRC before it 4, so this byte is the first of
    // the last four data bytes.
    crcBroken[crcBroken.size() - 20] ^= 0xff;  // inside the image data: its CRC no longer holds
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool wholeDecodes = false;
    } cases[] = {
        {"empty-bytes", {}},
        {"garbage-bytes", std::vector<uint8_t>(100, 0x5a)},
        {"png-signature-only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png-truncated", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"png-data-damaged", crcBroken},
        {"png-too-wide", pngClaiming(5000, 1)},
        {"png-over-16MiB", pngClaiming(4096, 4096)},
        {"jpeg", jpegOf(8, 8, 1, 2, 3), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image whole;
        EXPECT_EQ(whole.initWithBytes(c.bytes, c.name), c.wholeDecodes);
        PngRowDecoder decoder;
        int steps = 0;
        // A refusal by begin() already counts as failure, and no step is then attempted.
        const bool rowsDecode =
            decoder.begin(c.bytes.data(), c.bytes.size()) && decodeInSteps(decoder, steps);
        EXPECT_FALSE(rowsDecode);
        // Holds after a refused begin() as well as after a step that failed midway, so rows
        // decoded before the damage are not handed out.
        EXPECT_TRUE(decoder.takeImage().empty());
    }
}

}  // namespace
