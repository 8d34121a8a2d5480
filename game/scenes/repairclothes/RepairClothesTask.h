#pragma once

namespace sprout {
class Node;
}

// Pieces shared by the repair's two pop-up tasks.
namespace repairtask {

// The node `group`/`name` under a task's UI node ("tool"/"zhen"), or null.
sprout::Node* part(sprout::Node* ui, const char* group, const char* name);
// Brings a tool in: "daojuchuxian.mp3", shown, slid back from its mirrored position in 0.5 s
// with an overshoot, then wobbling.
void bringIn(sprout::Node* tool);

}  // namespace repairtask
