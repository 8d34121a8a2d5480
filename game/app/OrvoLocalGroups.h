#pragma once

// Registers the groups of persisted keys with OrvoLocalManager, in their load order:
// achievement points, language, the map (all steps open), collection cards, trophies, the
// daily calendar, the sound switch. Called at start-up; calling it again changes nothing.
void registerLocalGroups();
