#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace sprout {

// A decoded picture in memory: RGBA, 8 bits per channel, rows from the top, straight
// (not premultiplied) alpha, as picture files hold it.
//
// Decoding accepts PNG (libpng) and JPEG (libjpeg) from bytes in memory, within limits: at most
// kMaxDimension pixels on either side and kMaxDecodedBytes of decoded pixels. Anything else
// (unknown format, truncated or corrupt data, too large) fails with a log line naming the
// picture, and the image stays empty.
class Image {
  public:
    static constexpr int kMaxDimension = 4096;
    static constexpr size_t kMaxDecodedBytes = 16u * 1024u * 1024u;

    enum class Format { Unknown, Png, Jpeg };
    static Format detectFormat(const uint8_t* data, size_t size);

    Image() = default;
    // An image of the given pixels (straight alpha, rows from the top; size must be w*h*4).
    Image(int width, int height, std::vector<uint8_t> rgba);

    // Decodes PNG or JPEG bytes. `name` is used in log lines only.
    bool initWithBytes(const uint8_t* data, size_t size, const std::string& name);
    bool initWithBytes(const std::vector<uint8_t>& data, const std::string& name) {
        return initWithBytes(data.data(), data.size(), name);
    }
    // Reads and decodes a file found through the file search paths.
    bool initWithFile(const std::string& file);

    bool empty() const { return width_ == 0 || height_ == 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    std::vector<uint8_t>& getPixels() { return pixels_; }
    size_t getDataSize() const { return pixels_.size(); }
    // Pixel at column x, row y counted from the top. Transparent black outside the image.
    Color4B getPixel(int x, int y) const;

    // PNG encoding; without alpha the picture is written as RGB.
    std::optional<std::vector<uint8_t>> encodePNG(bool withAlpha) const;
    // Writes a PNG file to `path` (absolute or relative to the working directory).
    bool savePNG(const std::string& path, bool withAlpha) const;

    // Conversions between straight and premultiplied alpha, in place.
    static void premultiply(std::vector<uint8_t>& rgba);
    static void unpremultiply(std::vector<uint8_t>& rgba);

  private:
    bool decodePNG(const uint8_t* data, size_t size, const std::string& name);
    bool decodeJPEG(const uint8_t* data, size_t size, const std::string& name);
    static bool checkLimits(long long width, long long height, const std::string& name);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Decodes a PNG picture a band of rows at a time, so that a large picture can be spread over
// several frames. It takes only pictures whose rows come out of the file as they stand: 8-bit
// RGB or RGBA, not interlaced, in sRGB (no colour-space chunk but sRGB), without a transparent
// colour, within Image's limits; their pixels are those Image::initWithBytes gives. Anything else,
// and any error on the way, is for the caller to decode whole with Image::initWithBytes (which then
// gives the same pixels, or its log line and failure). Logs nothing itself.
class PngRowDecoder {
  public:
    PngRowDecoder();
    ~PngRowDecoder();
    PngRowDecoder(const PngRowDecoder&) = delete;
    PngRowDecoder& operator=(const PngRowDecoder&) = delete;

    // Reads the header of the picture in `data` (which must stay alive while decoding); false:
    // not a picture this decoder takes, or not readable.
    bool begin(const uint8_t* data, size_t size);
    // Decodes one row, then more until the clock reaches `deadline`; false on an error.
    bool decodeRows(std::chrono::steady_clock::time_point deadline);
    bool done() const;
    // The decoded picture, once done() (straight alpha, rows from the top).
    Image takeImage();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sprout
