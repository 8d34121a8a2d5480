#pragma once

#include <string>
#include <vector>

#include "game/framework/OrvoScreenTable.h"

// Driver lines that play the bath as a player does, one piece per step, for the tour.
namespace BatheScreenScript {

// The lines that take a freshly opened bath to the end of the step-th piece (1: the tap hint
// shows, ... the last: the balloons and the next button).
std::string playTo(size_t pieces);
// How many pieces there are.
size_t pieceCount();
// One tour stop per step that changes the picture.
std::vector<OrvoTourStop> tourStops();

}  // namespace BatheScreenScript
