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
    // The batch being released; kept between drains so that its room is reused.
    std::vector<Ref*> draining_;
    bool inDrain_ = false;
};

}  // namespace sprout
