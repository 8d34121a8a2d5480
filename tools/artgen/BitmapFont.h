#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Renders a bitmap font (AngelCode BMFont text format) from an artwork/fonts.json entry:
// {"file": "x.fnt", "page": "x_0.png", "size": 48, "chars": " 0123...", "color", "outline"}.
// The glyphs are DejaVu Sans Bold drawn with cairo, packed in rows on one page.
bool renderBitmapFont(const rapidjson::Value& entry, std::string& fnt, std::vector<uint8_t>& png);

}  // namespace artgen
