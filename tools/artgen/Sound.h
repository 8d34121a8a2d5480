#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 44100;

// Synthesises one sound entry of artwork/sounds.json into mono samples in [-1, 1]:
// {"file", "duration", "loop", "peak", "seed", "events": [...]}. Returns false on bad input.
bool synthesiseSound(const rapidjson::Value& entry, std::vector<float>& samples);

// Encodes mono samples as a constant-bit-rate MP3 (no tags, no VBR header), deterministic.
bool encodeMp3(const std::vector<float>& samples, int kbps, std::vector<uint8_t>& mp3);

}  // namespace artgen
