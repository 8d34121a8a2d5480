/*
 * Turns PNG and JPEG bytes into straight RGBA pixels, writes pixels back out as PNG, and converts
 * between straight and premultiplied alpha. Whole-picture decoding picks the format from the
 * leading bytes, reads the header, checks the limits, and only then allocates and decodes; the
 * image's members are filled last, once decoding has succeeded. PngRowDecoder keeps libpng's
 * reader alive between calls instead: begin() vets the header, decodeRows() is called until
 * done(), and takeImage() hands the pixels over. Both libraries report fatal errors by longjmp,
 * which shapes where objects live and where setjmp is called.
 */
#include "engine/render/Image.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {

// libjpeg's error manager with room for a jump point and a message. `mgr` must stay the first
// member: libjpeg hands back a pointer to it, which jpegErrorExit() casts to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which ends the process. It must not return to the library,
// so it stores the message and jumps back into jpegRead(), where the cleanup is done.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Plain C-style decoding step (no C++ objects live across setjmp). Returns false with `message`
// set on failure; `probe` only reads the header and fills the dimensions.
bool jpegRead(const uint8_t* data, size_t size, bool probe, unsigned* width, unsigned* height,
              uint8_t* out, char* message, size_t messageSize) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    std::memset(&cinfo, 0, sizeof cinfo);
    // jpeg_std_error() fills in the whole table, so the handlers are replaced after it. The table
    // is in place before the decompressor is created, because creation can already report an
    // error.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegQuiet;
    err.message[0] = '\0';
    // Returns 0 when set, and 1 when jpegErrorExit() jumps here from one of the library calls
    // below.
    if (setjmp(err.jump)) {
        std::snprintf(message, messageSize, "%s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    *width = cinfo.image_width;
    *height = cinfo.image_height;
    // A probe never touches `out`, so the caller may pass null for it.
    if (probe) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    // Has to come between reading the header, which picks a default output colour space, and
    // starting decompression, which fixes it. This libjpeg-turbo format writes four bytes a pixel
    // with alpha 255.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    // The caller sized `out` as width * height * 4; any other layout could write past its end.
    if (cinfo.output_width != *width || cinfo.output_height != *height ||
        cinfo.output_components != 4) {
        std::snprintf(message, messageSize, "unexpected output layout");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const size_t stride = static_cast<size_t>(*width) * 4;
    while (cinfo.output_scanline < cinfo.output_height) {
        // The library advances output_scanline as it delivers rows, so the destination is worked
        // out afresh: at width 300, row 2 starts at byte 2400.
        JSAMPROW row = out + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // A truncated file is padded by the library with a warning; count it as broken.
    const bool truncated = err.mgr.num_warnings > 0;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (truncated) {
        std::snprintf(message, messageSize, "data is truncated or corrupt");
        return false;
    }
    return true;
}

}  // namespace

// Takes the pixels only when their byte count matches the size exactly; otherwise the image keeps
// its zero size. Zero by zero with no bytes is a plain empty image and is not logged. The decoding
// limits are not applied here.
Image::Image(int width, int height, std::vector<uint8_t> rgba) {
    if (width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
    } else if (width != 0 || height != 0 || !rgba.empty()) {
        log("Image: %d x %d pixels given with %zu bytes; image left empty", width, height,
            rgba.size());
    }
}

// Goes by the leading bytes, not by a file name. A match says nothing about the rest of the data,
// which is left to the decoder. Null or too short data gives Unknown.
Image::Format Image::detectFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (data && size >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::Png;
    if (data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return Format::Jpeg;
    return Format::Unknown;
}

// Called between reading a header and allocating, so that a small file claiming a huge size costs
// no memory. The parameters are long long so that unsigned header values arrive unchanged. Both
// sides can pass and the total still fail: 4096 x 1024 needs exactly 16777216 bytes and is
// accepted, 4096 x 1025 is not.
bool Image::checkLimits(long long width, long long height, const std::string& name) {
    if (width <= 0 || height <= 0) {
        log("Image: '%s' has no pixels (%lld x %lld)", name.c_str(), width, height);
        return false;
    }
    if (width > kMaxDimension || height > kMaxDimension) {
        log("Image: '%s' is %lld x %lld, larger than %d x %d; not decoded", name.c_str(), width,
            height, kMaxDimension, kMaxDimension);
        return false;
    }
    if (static_cast<unsigned long long>(width) * height * 4 > kMaxDecodedBytes) {
        log("Image: '%s' is %lld x %lld, more than %zu bytes decoded; not decoded", name.c_str(),
            width, height, kMaxDecodedBytes);
        return false;
    }
    return true;
}

// Empties the image first; the decoders set the members only on success, so a failed call leaves
// no trace of an earlier picture.
bool Image::initWithBytes(const uint8_t* data, size_t size, const std::string& name) {
    width_ = height_ = 0;
    pixels_.clear();
    switch (detectFormat(data, size)) {
        case Format::Png:
            return decodePNG(data, size, name);
        case Format::Jpeg:
            return decodeJPEG(data, size, name);
        case Format::Unknown:
            break;
    }
    log("Image: '%s' is not a PNG or JPEG picture (%zu bytes)", name.c_str(), size);
    return false;
}

bool Image::initWithFile(const std::string& file) {
    auto& fu = FileUtils::getInstance();
    auto data = fu.getDataFromFile(file);
    if (!data) {
        width_ = height_ = 0;
        pixels_.clear();
        log("Image: picture '%s' not found", file.c_str());
        return false;
    }
    return initWithBytes(*data, file);
}

// Uses libpng's simplified API in two steps, header then pixels, with checkLimits() between them.
// Leaving early between the steps needs png_image_free(), since libpng holds its reading state in
// `img`.
bool Image::decodePNG(const uint8_t* data, size_t size, const std::string& name) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) {
        log("Image: '%s' is not a readable PNG (%s)", name.c_str(), img.message);
        return false;
    }
    if (!checkLimits(img.width, img.height, name)) {
        png_image_free(&img);
        return false;
    }
    // Set after the header is read, which fills in the file's own format. The new value makes
    // libpng convert to 8-bit RGBA, and PNG_IMAGE_SIZE depends on it too.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        log("Image: '%s' is a broken PNG (%s)", name.c_str(), img.message);
        png_image_free(&img);
        return false;
    }
    width_ = static_cast<int>(img.width);
    height_ = static_cast<int>(img.height);
    pixels_ = std::move(pixels);
    return true;
}

// Runs jpegRead() twice over the same bytes: a probe for the size, then the full decode into a
// buffer of that size. The buffer belongs to this frame, which longjmp never unwinds, so it is
// freed normally on failure.
bool Image::decodeJPEG(const uint8_t* data, size_t size, const std::string& name) {
    unsigned w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    if (!jpegRead(data, size, true, &w, &h, nullptr, message, sizeof message)) {
        log("Image: '%s' is not a readable JPEG (%s)", name.c_str(), message);
        return false;
    }
    if (!checkLimits(w, h, name)) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    if (!jpegRead(data, size, false, &w, &h, pixels.data(), message, sizeof message)) {
        log("Image: '%s' is a broken JPEG (%s)", name.c_str(), message);
        return false;
    }
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    pixels_ = std::move(pixels);
    return true;
}

// ---------------------------------------------------------------------------------------------
// PngRowDecoder

namespace {

// libpng's error path: back to the setjmp of the call under way, without a message (the whole
// decoder, which the caller falls back to, writes its own).
[[noreturn]] void pngRowError(png_structp png, png_const_charp) {
    // Lands in begin() or decodeRows(), whichever set the jump point last.
    png_longjmp(png, 1);
}

void pngRowWarning(png_structp, png_const_charp) {}

// A read position in bytes owned by the caller. `offset` never exceeds `size`, so their difference
// cannot wrap round.
struct PngSource {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
};

void pngRowRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compared with what is left rather than by adding to the offset, which could overflow: at
    // offset 96 of 100, a request for 8 fails. png_error() does not return.
    if (length > source->size - source->offset) png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

}  // namespace

// Everything kept between calls. libpng holds the address of `source`, so the state must stay in
// one place while the reader lives.
struct PngRowDecoder::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngSource source;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // Rows finished so far, and so also the index of the next one.
    png_uint_32 nextRow = 0;
    bool failed = false;
    std::vector<uint8_t> pixels;

    ~State() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// Constructor and destructor are defined here because unique_ptr needs the complete State to
// delete it.
PngRowDecoder::PngRowDecoder() = default;
PngRowDecoder::~PngRowDecoder() = default;

// Only plain values live in the frames below between setjmp and libpng's longjmp; the state
// they change is on the heap.
bool PngRowDecoder::begin(const uint8_t* data, size_t size) {
    // Starting again drops any earlier decoding and its pixels.
    state_ = std::make_unique<State>();
    State& s = *state_;
    if (Image::detectFormat(data, size) != Image::Format::Png) return false;
    s.source = {data, size, 0};
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngRowError, pngRowWarning);
    if (!s.png) return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info) return false;
    if (setjmp(png_jmpbuf(s.png))) {
        s.failed = true;
        return false;
    }
    png_set_read_fn(s.png, &s.source, pngRowRead);
    png_read_info(s.png, s.info);
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(s.png, s.info, &s.width, &s.height, &depth, &colour, &interlace, nullptr, nullptr);
    // Samples in sRGB (no colour chunk, or an sRGB chunk, which sets the gamma and primaries
    // the reader reports) are what the whole decoder gives too; other colour spaces, a
    // transparent colour and significant bits it would convert.
    const bool srgb = png_get_valid(s.png, s.info, PNG_INFO_sRGB) != 0;
    // A gAMA chunk alone rules a picture out; together with an sRGB chunk it is accepted.
    const png_uint_32 converted =
        PNG_INFO_tRNS | PNG_INFO_iCCP | PNG_INFO_sBIT | (srgb ? 0u : PNG_INFO_gAMA | PNG_INFO_cHRM);
    // The size limits are those of checkLimits(), tested without its log lines.
    if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA) ||
        interlace != PNG_INTERLACE_NONE || png_get_valid(s.png, s.info, converted) != 0 ||
        s.width == 0 || s.height == 0 || s.width > Image::kMaxDimension ||
        s.height > Image::kMaxDimension ||
        static_cast<size_t>(s.width) * s.height * 4 > Image::kMaxDecodedBytes) {
        s.failed = true;
        return false;
    }
    // RGB rows gain an opaque alpha byte after each pixel, so both accepted kinds come out as
    // RGBA.
    if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(s.png, 0xff, PNG_FILLER_AFTER);
    // Must follow the choice of conversions: only then does the row size include them, 400 bytes
    // instead of 300 for 100 RGB pixels.
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(s.width) * 4) {
        s.failed = true;
        return false;
    }
    // Allocated whole at the start, so that later calls write rows straight into place.
    s.pixels.resize(static_cast<size_t>(s.width) * s.height * 4);
    return true;
}

// True means no error so far, not that the picture is finished; ask done() for that. Once an error
// has occurred, further calls return false.
bool PngRowDecoder::decodeRows(std::chrono::steady_clock::time_point deadline) {
    if (!state_ || !state_->png || state_->failed) return false;
    State& s = *state_;
    if (s.nextRow >= s.height) return true;
    // Set again in this call, because the frame that begin() jumped to no longer exists.
    if (setjmp(png_jmpbuf(s.png))) {
        s.failed = true;
        return false;
    }
    // The clock is read after a row, so even a deadline already past lets decoding advance.
    do {
        png_read_row(s.png, s.pixels.data() + static_cast<size_t>(s.nextRow) * s.width * 4,
                     nullptr);
        ++s.nextRow;
    } while (s.nextRow < s.height && std::chrono::steady_clock::now() < deadline);
    // The chunks after the rows are read (and checked) too, as a whole read does.
    if (s.nextRow == s.height) png_read_end(s.png, nullptr);
    return true;
}

bool PngRowDecoder::done() const {
    return state_ && !state_->failed && state_->height > 0 && state_->nextRow == state_->height;
}

// Moves the pixels out and frees the decoder's state, so a second call returns an empty image.
Image PngRowDecoder::takeImage() {
    if (!done()) return Image();
    Image image(static_cast<int>(state_->width), static_cast<int>(state_->height),
                std::move(state_->pixels));
    state_.reset();
    return image;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Returns nothing for an empty image or when libpng fails. Without alpha the colours are copied as
// stored, not blended, so a transparent pixel shows whatever colour it holds.
std::optional<std::vector<uint8_t>> Image::encodePNG(bool withAlpha) const {
    if (empty()) return std::nullopt;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width_);
    img.height = static_cast<png_uint_32>(height_);
    std::vector<uint8_t> rgb;
    const void* src = pixels_.data();
    if (withAlpha) {
        img.format = PNG_FORMAT_RGBA;
    } else {
        img.format = PNG_FORMAT_RGB;
        rgb.resize(static_cast<size_t>(width_) * height_ * 3);
        for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i)
            std::memcpy(&rgb[i * 3], &pixels_[i * 4], 3);
        src = rgb.data();
    }
    png_alloc_size_t bytes = 0;
    // With no buffer, libpng only reports the size needed; the second call writes the data, and
    // `bytes` then holds the length used.
    if (!png_image_write_to_memory(&img, nullptr, &bytes, 0, src, 0, nullptr)) {
        log("Image: PNG encoding failed (%s)", img.message);
        return std::nullopt;
    }
    std::vector<uint8_t> out(bytes);
    if (!png_image_write_to_memory(&img, out.data(), &bytes, 0, src, 0, nullptr)) {
        log("Image: PNG encoding failed (%s)", img.message);
        return std::nullopt;
    }
    out.resize(bytes);
    return out;
}

bool Image::savePNG(const std::string& path, bool withAlpha) const {
    auto bytes = encodePNG(withAlpha);
    if (!bytes) {
        log("Image: nothing to write to '%s'", path.c_str());
        return false;
    }
    if (!FileUtils::getInstance().writeDataToFile(*bytes, path)) {
        log("Image: could not write '%s'", path.c_str());
        return false;
    }
    return true;
}

// Rounds to the nearest level: 200 at alpha 128 gives (25600 + 127) / 255 = 100. At alpha 0 the
// colour becomes 0 and cannot be recovered.
void Image::premultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

// Undoes premultiply() up to rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199, not the
// 200 it came from. Alpha 0 is handled apart to avoid dividing by zero.
void Image::unpremultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            unsigned v = (rgba[i + c] * 255u + a / 2) / a;
            // A channel above its alpha is not valid premultiplied data and would overflow the
            // byte: 200 at alpha 100 gives 510, held to 255.
            rgba[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

}  // namespace sprout
