#pragma once

// Builds the single running scene once at launch: search paths, the scene, the persisted
// state, the four layers and the two banner sprites.
class OrvoMain {
  public:
    void onRun();
};
