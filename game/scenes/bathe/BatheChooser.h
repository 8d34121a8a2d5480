#pragma once

#include <string>

class OrvoToolView;
class BatheView;
namespace sprout {
class Node;
}

// What the toy and bathrobe choosers share.
namespace BatheChooser {

// Loads `file` (right-bottom, fit) as the chooser's UI node, hides its confirm button, slides
// the chooser in from the right and grows every choice named `choice` to `scale`, one after
// the other.
void build(OrvoToolView* chooser, const char* file, const std::string& choice, float scale);
// The confirm button "tool/tool1/sure" of the chooser's layout, or null.
sprout::Node* getSure(OrvoToolView* chooser);
// After a choice: the confirm button shows, with a star burst, the first time.
void showSure(OrvoToolView* chooser);

}  // namespace BatheChooser
