#pragma once

namespace sprout {

// Keys the engine reports. The phone's back key and the desktop's escape key are one key,
// code 6, so a game handles both with one case.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Escape = 6,
    Backspace = 7,
    Tab = 8,
    Enter = 9,
    Space = 10,
    Menu = 11,
    Left = 20,
    Right = 21,
    Up = 22,
    Down = 23,
    Home = 24,
    End = 25,
    PageUp = 26,
    PageDown = 27,
    Num0 = 30,  // Num0 .. Num9 are consecutive
    Num9 = 39,
    A = 40,  // A .. Z are consecutive
    Z = 65,
    F1 = 70,  // F1 .. F12 are consecutive
    F12 = 81,
    Unknown = 999,
};

}  // namespace sprout
