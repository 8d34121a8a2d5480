#pragma once

#include <functional>

namespace sprout {
class Node;
}
struct APP_TYPE;

// Runs `check` on `view` every `seconds`, as the action tagged `tag`, until the view stops that
// action; does nothing while one runs already. The cross-promotion views wait so for the
// catalogue's lists and icons.
void keepChecking(sprout::Node* view, int tag, float seconds, std::function<void()> check);

// Shows one catalogue app in an icon slot of a cross-promotion view: the slot is shown and tinted
// white, takes the app's name (as its node name and in its "name" text), and gets the app's
// picture, named "icon", behind its own artwork (z -1) at the centre of the slot or of its "kuang"
// frame, stretched to that size. Nothing happens without a slot or a usable picture.
void showAppInSlot(sprout::Node* slot, const APP_TYPE& app);
