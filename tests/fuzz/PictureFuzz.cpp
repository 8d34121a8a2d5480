// Fuzz target for picture decoding (PNG and JPEG from bytes): a picture within the size limits
// or a refusal, never a crash; a decoded picture has the bytes its size says. A picture the row
// decoder gives is the one the whole decoder gives.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sprout::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    sprout::Image image;
    if (image.initWithBytes(data, size, "fuzz")) {
        if (image.getWidth() <= 0 || image.getHeight() <= 0 ||
            image.getWidth() > sprout::Image::kMaxDimension ||
            image.getHeight() > sprout::Image::kMaxDimension ||
            image.getPixels().size() != size_t(image.getWidth()) * image.getHeight() * 4)
            __builtin_trap();
    }
    sprout::PngRowDecoder rows;
    if (rows.begin(data, size)) {
        // Several rows a step, as a frame's share would.
        bool ok = true;
        while (ok && !rows.done())
            ok = rows.decodeRows(std::chrono::steady_clock::now() + std::chrono::microseconds(50));
        if (ok) {
            const sprout::Image decoded = rows.takeImage();
            if (image.empty() || decoded.getWidth() != image.getWidth() ||
                decoded.getHeight() != image.getHeight() ||
                decoded.getPixels() != image.getPixels())
                __builtin_trap();
        }
    }
    return 0;
}
