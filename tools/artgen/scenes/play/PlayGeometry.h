#pragma once

// The measures the play screen's pictures and layouts share: where the parts of a baby sit in
// its picture, so that the layouts can put eyelids, mouths and arms exactly over them.
namespace artgen::playgeom {

// A baby picture (pixels, y down).
constexpr double kBabyW = 220, kBabyH = 320;
constexpr double kHeadY = 95, kHeadR = 68;
constexpr double kEyeDx = 24, kEyeY = 100, kEyeR = 9;
constexpr double kMouthY = 130;
constexpr double kNeckY = 160;
constexpr double kShoulderDx = 44, kShoulderY = 176;
// An arm hangs from its shoulder: length to the hand's centre, sleeve width, hand radius.
constexpr double kArmLength = 86, kArmWidth = 26, kHandRadius = 14;
// The arm picture, with the shoulder this far below its top edge.
constexpr double kArmW = 44, kArmH = 120, kArmPivotFromTop = 14;
// Arms at rest hang this far outwards (degrees).
constexpr double kRestArmDeg = 20;
// The puzzle pictures are drawn at this size and cut into 3 x 3 pieces.
constexpr double kPuzzleSize = 300;

// The key pose of an imitation move: arm rotations (clockwise degrees from hanging down; the
// left arm is the one on the viewer's left), body tilt, lift, vertical squash, mirror.
struct MovePose {
    double leftDeg, rightDeg, bodyDeg, lift, squash, flip;
};

inline MovePose movePose(int move) {
    switch (move) {
        case 1:
            return {160, -160, 0, 0, 1, 1};  // hooray: both arms up
        case 2:
            return {-30, 30, 0, 0, 1, 1};  // clap: hands together in front
        case 3:
            return {20, -150, 0, 0, 1, 1};  // wave with one hand
        case 4:
            return {60, -60, 0, 30, 1, 1};  // jump
        case 5:
            return {40, -40, 15, 0, 1, 1};  // sway to the side
        case 6:
            return {80, -80, 0, 0, 0.8, 1};  // squat
        case 7:
            return {90, -90, -12, 0, 1, 1};  // airplane
        default:
            return {120, -40, -18, 0, 1, -1};  // spin round
    }
}

}  // namespace artgen::playgeom
