#pragma once

// Registers the row of every screen in the screen table: the shell's rules for each screen
// (music, banner, interstitial, button bar, next, map step), completed by the screen's own half
// (its view, layouts, entry work and tour stops) from the screen's folder; and how navigation
// reaches the platform's advertisements, the trophy gate and the loading curtain. Called at
// start-up; calling it again puts the same rows back.
void registerScreenRows();
