#pragma once

namespace sprout {
class Node;
}

// Shared feedback effects: sparkle and star bursts with their sounds, the squash-and-recover
// bounce of a tapped node and the endless wobble that points at the next thing to touch.
class OrvoEffectManager {
  public:
    static OrvoEffectManager* getInstance();

    // One of the three "sanhua" particle files at the node, then "dress.mp3".
    void addDressUpPar(sprout::Node* node);
    // "xiaoxing.plist" at the node, then "lingling.mp3".
    void addOpenPar(sprout::Node* node);
    // Stops the node's actions and bounces it, ending at (sx, sy): its resting scale.
    void playToFlatToInit(sprout::Node* node, float sx, float sy);
    // Rotates the node between -15 and +15 degrees without end.
    void playShake(sprout::Node* node);

  private:
    OrvoEffectManager() = default;
};
