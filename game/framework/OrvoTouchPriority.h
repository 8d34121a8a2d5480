#pragma once

// Every fixed touch priority the game uses. Fixed negative priorities are served before all
// views bound to the scene graph, lower numbers first; a listener that claims a touch swallows
// it, so nothing served later sees it. Views without an entry here use scene-graph order
// (kTouchSceneGraph): the topmost view first.
namespace OrvoTouchPriority {

// Cross-promotion views cover the whole game while they are open. The more-games page opened
// over another page or over the exit dialog takes -11, so it stays above them; the exit dialog
// -10; a more-games page on its own -9.
inline constexpr int kMoreGamesPageOnTop = -11;
inline constexpr int kExitDialog = -10;
inline constexpr int kMoreGamesPage = -9;
// The screenshot frame: above the modal pop-ups it may be opened over.
inline constexpr int kScreenshotFrame = -5;
// Modal pop-ups (OrvoUIView, SUIView): before the drag guard and every view, so nothing
// beneath reacts while they are open.
inline constexpr int kModalPopup = -4;
// The effect layer's drag guard: while a dragged copy exists it swallows every new touch, so
// no second drag starts before the first has landed.
inline constexpr int kDragGuard = -3;
// Item lists (OrvoListView): before the screen they scroll over, so a drag that starts on an
// icon is the list's, not the scene's.
inline constexpr int kItemList = -1;
// Not a fixed priority: the listener is bound to its view and served in drawing order.
inline constexpr int kTouchSceneGraph = 0;

}  // namespace OrvoTouchPriority
