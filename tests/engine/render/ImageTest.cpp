// Pictures decoded from bytes: PNG and JPEG, garbage, truncation and size limits.
#include <gtest/gtest.h>
#include <jpeglib.h>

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

class ImageTest : public EngineTest {};

// Every pixel gets the same colour, alpha included, and the encoder is asked to keep alpha, so a
// decoded pixel can be compared with c exactly.
std::vector<uint8_t> pngOf(int w, int h, Color4B c) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // The index moves by four bytes, one pixel at a time. The copy relies on Color4B holding its
    // channels in r, g, b, a order, as the pixel buffer does.
    for (size_t i = 0; i < px.size(); i += 4)
        std::memcpy(&px[i], &c, 4);
    return *Image(w, h, std::move(px)).encodePNG(true);
}

std::vector<uint8_t> jpegOf(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // A null pointer and a zero size make jpeg_mem_dest allocate and grow its own buffer. Both
    // variables hold their final values only after jpeg_finish_compress.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that must be set first. The quality comes
    // afterwards because the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    // The picture has one colour, so a single row is built once and written for each scanline.
    for (int x = 0; x < w; ++x)
        row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    // jpeg_write_scanlines advances next_scanline itself, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The bytes are copied out before the free below. jpeg_destroy_compress does not release the
    // memory destination's buffer, so that free is the caller's duty.
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

uint32_t crc32(const uint8_t* data, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // Bit-by-bit form of the checksum PNG uses. The term 0 - (c & 1) is all ones when the low
        // bit is set and zero otherwise, so the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores integers with the high byte first: 5000, which is 0x1388, becomes 00 00 13 88.
void put32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// A PNG whose header claims w × h (its CRC kept valid), with the small picture's data after.
std::vector<uint8_t> pngClaiming(uint32_t w, uint32_t h) {
    auto bytes = pngOf(2, 2, Color4B(1, 2, 3, 255));
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, ..., CRC at 29.
    put32(&bytes[16], w);
    put32(&bytes[20], h);
    // The checksum covers the chunk type and its 13 data bytes, 4 + 13 = 17 from offset 12, so it
    // must be computed after both sizes are written. With a stale checksum the picture could be
    // refused for that instead of its size.
    put32(&bytes[29], crc32(&bytes[12], 17));
    return bytes;
}

// A JPEG whose frame header claims w × h.
std::vector<uint8_t> jpegClaiming(uint16_t w, uint16_t h) {
    auto bytes = jpegOf(8, 8, 10, 20, 30);
    // The scan starts after the two-byte start marker and looks for a baseline (c0) or progressive
    // (c2) frame header. The bound keeps the furthest write, at i + 8, inside the buffer.
    for (size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xff && (bytes[i + 1] == 0xc0 || bytes[i + 1] == 0xc2)) {
            // Two marker bytes, two length bytes and one precision byte come first, so height sits
            // at offset 5 and width at 7, each with its high byte first.
            bytes[i + 5] = uint8_t(h >> 8), bytes[i + 6] = uint8_t(h);
            bytes[i + 7] = uint8_t(w >> 8), bytes[i + 8] = uint8_t(w);
            break;
        }
    }
    return bytes;
}

TEST_F(ImageTest, DecodesPngWithStraightAlpha) {
    auto bytes = pngOf(3, 2, Color4B(200, 100, 50, 128));
    Image img;
    ASSERT_TRUE(img.initWithBytes(bytes, "icon"));
    EXPECT_EQ(img.getWidth(), 3);
    EXPECT_EQ(img.getHeight(), 2);
    // With colour multiplied by alpha, red would read about 200 × 128 / 255 = 100 here, so 200
    // shows straight alpha.
    EXPECT_EQ(img.getPixel(2, 1), Color4B(200, 100, 50, 128));
}

TEST_F(ImageTest, DecodesJpegAsOpaqueRgba) {
    auto bytes = jpegOf(16, 8, 200, 40, 40);
    Image img;
    ASSERT_TRUE(img.initWithBytes(bytes, "photo.jpg"));
    EXPECT_EQ(img.getWidth(), 16);
    EXPECT_EQ(img.getHeight(), 8);
    Color4B p = img.getPixel(5, 5);
    // JPEG is lossy even for a flat colour, so the channels may drift a little. Alpha is not
    // stored in the file and must be exactly 255.
    EXPECT_NEAR(p.r, 200, 6);
    EXPECT_NEAR(p.g, 40, 6);
    EXPECT_NEAR(p.b, 40, 6);
    EXPECT_EQ(p.a, 255);
}

TEST_F(ImageTest, RejectsBadBytesWithALogLineNamingThePicture) {
    auto png = pngOf(8, 8, Color4B(1, 2, 3, 4));
    auto jpeg = jpegOf(32, 32, 1, 2, 3);
    // The name doubles as the picture name passed to the decoder, which ties a log line to its
    // case. The size cases test separate limits: 4096 × 1100 keeps both sides within 4096 but
    // needs 18,022,400 bytes, above the 16,777,216 allowed.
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
        // Without this, a line logged by an earlier case would still be searched.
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
    std::vector<uint8_t> line(4096u * 4u, 7);
    // One row of 4096 pixels meets the side limit exactly while staying far below the byte limit.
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
    // Encoding without alpha drops the 40 and leaves the colour as it was, so the pixel comes back
    // opaque, not darkened.
    EXPECT_EQ(b.getPixel(0, 0), Color4B(10, 20, 30, 255));
}

TEST_F(ImageTest, PremultiplyAndBackKeepsOpaqueAndClearsTransparent) {
    // Three pixels: opaque, half transparent and fully transparent.
    std::vector<uint8_t> px = {255, 128, 0, 255, 255, 128, 0, 128, 99, 99, 99, 0};
    auto copy = px;
    Image::premultiply(copy);
    EXPECT_EQ(copy[4], 128);
    // 128 × 128 / 255 is 64.25, stored as 64. Going back gives 64 × 255 / 128 = 127.5, hence the
    // tolerance of 2 below.
    EXPECT_EQ(copy[5], 64);
    Image::unpremultiply(copy);
    EXPECT_EQ(std::vector<uint8_t>(copy.begin(), copy.begin() + 4),
              std::vector<uint8_t>(px.begin(), px.begin() + 4));
    EXPECT_NEAR(copy[5], 128, 2);
    // At alpha zero the colour is multiplied away, so 99 cannot be recovered and stays 0.
    EXPECT_EQ(copy[8], 0);
}

TEST_F(ImageTest, TexturesFromBytesAreCachedByKeyAndEmptyOnFailure) {
    auto& cache = TextureCache::getInstance();
    auto bytes = pngOf(4, 6, Color4B(9, 9, 9, 255));
    Texture* t = cache.addImageFromBytes("icon:1", bytes);
    EXPECT_EQ(t->getPixelsWide(), 4);
    EXPECT_EQ(t->getPixelsHigh(), 6);
    EXPECT_EQ(t->getMemoryBytes(), 4u * 6u * 4u);
    // A key already cached is answered before the bytes matter, so null data returns the same
    // texture.
    EXPECT_EQ(cache.addImageFromBytes("icon:1", nullptr, 0), t);
    EXPECT_EQ(cache.getTextureForKey("icon:1"), t);
    // A failed decode still returns a texture object, an empty one, but does not store it under
    // the key.
    Texture* bad = cache.addImageFromBytes("icon:2", std::vector<uint8_t>(10, 1));
    EXPECT_TRUE(bad->isEmpty());
    EXPECT_EQ(cache.getTextureForKey("icon:2"), nullptr);
    EXPECT_TRUE(logged("icon:2"));
    // The cache is a process-wide singleton, so its textures would otherwise remain for later
    // tests.
    cache.removeAllTextures();
}

}  // namespace
