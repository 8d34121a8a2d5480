#pragma once

#include <string>

#include <cairo.h>

namespace artgen {

// Draws the named icon centred on (cx, cy) inside a square of side `size`. Outlines keep the
// common line width whatever the size. Returns false for an unknown name (nothing drawn).
// Names: gear, gear_close, home, music_on, music_off, next, camera, star, map, headset, shield,
// cross, check, thumb, heart, smile, tub, rattle, patch, scissors, dress, photo, play, clock.
bool icon(cairo_t* cr, const std::string& name, double cx, double cy, double size);

}  // namespace artgen
