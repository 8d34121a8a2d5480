#pragma once

#include <functional>
#include <string>

#include "game/framework/OrvoToolView.h"

class PlayView;

// What the doll and the pacifier pickers share: a panel at the right with four icons (children
// of "tool" / "tool1" with one name, tagged with the numbers of their pictures) and a confirm
// button "sure" that shows after the first pick.
namespace playpicker {

// Loads `file` into `picker`, hides "sure", slides the picker in from the right (with a
// back-out ease, or linear) and scales the icons named `icon` in one after another.
void build(OrvoToolView* picker, const char* file, const char* icon, bool backOut);

// A tap on the picker: an icon calls `pick(tag)` and shows "sure" the first time; "sure"
// calls `confirm()` and removes the picker.
void onClick(OrvoToolView* picker, const char* icon, const std::function<void(int)>& pick,
             const std::function<void()>& confirm);

// The scene the picker belongs to.
PlayView* scene(OrvoToolView* picker);

// The icons' scale-in: the first after this delay, each next one this much later.
constexpr float kIconDelay = 0.5f;
constexpr float kIconStagger = 0.1f;
constexpr float kIconScaleSeconds = 0.2f;
// The picker slides in from this far right (times the UI node's scale).
constexpr float kSlideIn = 200.f;

}  // namespace playpicker
