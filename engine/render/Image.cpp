/*
 * Decodes PNG and JPEG bytes into tightly packed 8-bit RGBA rows, encodes such pixels back to PNG,
 * and converts between straight and premultiplied alpha. Loading clears the image, picks a decoder
 * from the leading bytes and reads the header first, so the size limits are checked before the
 * pixel buffer is allocated. The decoders fill a local buffer and move it into the image only when
 * they succeed. Fatal JPEG errors leave the library by longjmp, which is why that work sits in one
 * C-style function.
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

// `mgr` must stay the first member: the library hands back only a jpeg_error_mgr pointer, and
// jpegErrorExit casts it to reach `jump` and `message`.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The library requires error_exit not to return; its default ends the process. The text is
// formatted before the jump, and control resumes at the setjmp in jpegRead.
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
    // Zeroed so that the destroy in the error path finds no memory manager to free if
    // jpeg_create_decompress itself fails. It has to come before cinfo.err is set, or it would
    // wipe that pointer.
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegQuiet;
    err.message[0] = '\0';
    // Taken when jpegErrorExit jumps back with a non-zero result. It must be armed before
    // jpeg_create_decompress, the first call here that can raise an error.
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
    if (probe) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    // A libjpeg-turbo extension: four bytes per pixel with alpha set to opaque, so rows need no
    // expanding afterwards.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    // `out` was sized by the caller as width * height * 4, so any other layout has to be refused
    // before the first row is written.
    if (cinfo.output_width != *width || cinfo.output_height != *height ||
        cinfo.output_components != 4) {
        std::snprintf(message, messageSize, "unexpected output layout");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const size_t stride = static_cast<size_t>(*width) * 4;
    while (cinfo.output_scanline < cinfo.output_height) {
        // jpeg_read_scanlines advances output_scanline, which both picks the row and ends the
        // loop. At width 100 the stride is 400, so scanline 3 starts at byte 1200.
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

Image::Image(int width, int height, std::vector<uint8_t> rgba) {
    // The signs are tested first, so a negative width never reaches the cast. Zero by zero with no
    // bytes is a valid empty image and is not logged.
    if (width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
    } else if (width != 0 || height != 0 || !rgba.empty()) {
        log("Image: %d x %d pixels given with %zu bytes; image left empty", width, height,
            rgba.size());
    }
}

Image::Format Image::detectFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The length is tested before the bytes are compared, so null or short input comes out as
    // Unknown.
    if (data && size >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::Png;
    if (data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return Format::Jpeg;
    return Format::Unknown;
}

// The sizes are long long so that the decoders' unsigned 32-bit values cannot turn negative on the
// way in.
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
    // Both sides are at most 4096 here, so the product cannot overflow. This limit is tighter than
    // the side limit: 4096 x 1024 is exactly 16,777,216 bytes and passes, while 4096 x 1025 does
    // not.
    if (static_cast<unsigned long long>(width) * height * 4 > kMaxDecodedBytes) {
        log("Image: '%s' is %lld x %lld, more than %zu bytes decoded; not decoded", name.c_str(),
            width, height, kMaxDecodedBytes);
        return false;
    }
    return true;
}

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
        // initWithBytes is not reached on this path, so the old picture has to be cleared here as
        // well.
        width_ = height_ = 0;
        pixels_.clear();
        log("Image: picture '%s' not found", file.c_str());
        return false;
    }
    return initWithBytes(*data, file);
}

bool Image::decodePNG(const uint8_t* data, size_t size, const std::string& name) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    // Reads the header only, filling in width and height. It also allocates state inside `img`,
    // which must be freed when decoding stops before png_image_finish_read.
    if (!png_image_begin_read_from_memory(&img, data, size)) {
        log("Image: '%s' is not a readable PNG (%s)", name.c_str(), img.message);
        return false;
    }
    if (!checkLimits(img.width, img.height, name)) {
        png_image_free(&img);
        return false;
    }
    // Makes libpng convert other colour types and depths to 8-bit RGBA. It must be set before
    // PNG_IMAGE_SIZE, which computes from the format; the stride of 0 below means packed rows.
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

bool Image::decodeJPEG(const uint8_t* data, size_t size, const std::string& name) {
    unsigned w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    // The first pass probes the header without an output buffer; the second starts a new decoder
    // on the same bytes once the size is accepted.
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

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Four bytes per pixel: in a picture 10 wide, column 2 of row 1 is pixel 12 and starts at byte
    // 48.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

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
        // Alpha is dropped, not blended in, so a transparent pixel is written with its stored
        // colour.
        for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i)
            std::memcpy(&rgb[i * 3], &pixels_[i * 4], 3);
        src = rgb.data();
    }
    png_alloc_size_t bytes = 0;
    // With a null buffer libpng only reports the encoded size in `bytes`; the second call writes
    // into a buffer of that size.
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

// Adding 127 before the division rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 =
// 100. Opaque pixels would not change and are skipped.
void Image::premultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

// The way back is not exact: colour 100 at alpha 128 gives 25564 / 128 = 199, not the 200 it may
// have come from. Alpha 0 is handled apart to avoid dividing by zero, and the colour is lost.
void Image::unpremultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // A colour above its alpha is not valid premultiplied data and would exceed a byte:
            // 200 at alpha 100 gives 510, which is clamped to 255.
            unsigned v = (rgba[i + c] * 255u + a / 2) / a;
            rgba[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

}  // namespace sprout
