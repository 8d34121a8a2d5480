#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace sprout {

// Runs its actions at the same time; its duration is the longest of theirs. Each action ends on
// its own frame. Null actions are skipped.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions... rest) {
        return create(
            std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

  protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<unsigned char> state_;        // 0 waiting, 1 running, 2 finished
};

}  // namespace sprout
