#pragma once

#include <cstddef>
#include <vector>

namespace sprout {

class Ref;

// Collects objects whose creator's reference is to be dropped at the end of the frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void add(Ref* object);
    // Releases every collected object once; objects autoreleased while draining wait for the
    // next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

}  // namespace sprout
