#pragma once

#include <string>
#include <vector>

namespace artgen {

// One layout placed the way the game places it: the scale rule and placement rule of the game's
// loader (scale 1 none, 2 cover, 3 fit, 4 stretch, 5 full width, 6 full height; align 1 none,
// 2 centre, 3-10 edges and corners as the game's loader does), for a design size.
// Align 11 puts the layout's origin at the window centre without changing its anchor (for
// layouts that code places by hand at the centre).
struct PreviewLayer {
    std::string file;
    int align = 2;
    int scale = 3;
    double designW = 1024, designH = 768;
};

// Parses "file.csb:ALIGN:SCALE[:WxH]".
bool parsePreviewLayer(const std::string& layerText, PreviewLayer& layer);

// Draws the layers, bottom first, into a window of the given size and writes a PNG. Pictures
// are looked up in the asset tree the way the game's search paths find them. A rough picture of
// the layout for checking the art; the engine's own renderer is the reference.
bool renderPreview(const std::string& assetRoot, const std::vector<PreviewLayer>& layers,
                   int windowW, int windowH, const std::string& outPng);

}  // namespace artgen
