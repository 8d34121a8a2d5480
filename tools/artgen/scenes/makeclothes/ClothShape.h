#pragma once

#include <array>
#include <utility>
#include <vector>

// The shape of the clothes-making scene's garment, shared by the cloth, the chalk outline, the
// garment under the sewing machine and the dress the baby wears.
//
// Coordinates are pixels of the cloth picture (520 x 600, y down). The layouts "4.csb" place
// their chalk marks and cut marks on these same points (in the picture's local space, y up:
// (x, 600 - y)); keep the two in step when the shape changes.
namespace artgen::makeclothes {

using Pt = std::pair<double, double>;

constexpr double kClothW = 520;
constexpr double kClothH = 600;
// Where the four cut-off pieces meet: the cloth is split at the middle and at the waist.
constexpr double kMidX = 260;
constexpr double kWaistY = 300;

// The dress outline, clockwise from the middle of the neckline (the left half, then the right
// half mirrored).
inline std::vector<Pt> dressOutline() {
    const std::array<Pt, 8> left = {
        {{260, 55}, {210, 25}, {150, 40}, {60, 110}, {95, 175}, {160, 150}, {175, 300}, {80, 560}}};
    std::vector<Pt> out(left.begin(), left.end());
    out.push_back({260, 560});
    for (int i = 7; i >= 1; --i)
        out.push_back({kClothW - left[i].first, left[i].second});
    return out;
}

// The bounding box of the outline: x 60..460, y 25..560.
constexpr double kDressLeft = 60, kDressTop = 25, kDressW = 400, kDressH = 535;

}  // namespace artgen::makeclothes
