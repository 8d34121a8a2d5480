#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sprout {
class Node;
}
class OrvoListIconView;

// One medal level of the achievement ladder.
struct ACHIEVEMENT_TYPE {
    // Medal number; the tag of the medal's nodes in the achievement layouts.
    int32_t id = 0;
    // Points needed to pass this level, counted from the end of the previous level.
    int32_t num = 0;
    // Icon name (or node name) and icon number (or node tag) of the item this level holds back.
    std::string name;
    int32_t number = 0;
};

// Achievement points and the medal levels they climb through. The points are saved through
// OrvoLocalManager::onWriteLocal_Achievement() after every addition and loaded at launch.
class AchievementManager {
  public:
    // Creates the manager with onInitAchievement() on first use.
    static AchievementManager* getInstance();
    // Tests and the harness only: forgets the singleton (a simulated restart).
    static void destroyInstance();

    virtual ~AchievementManager() = default;

    // Fills the level list with the game's medal ladder (docs/rewards.md).
    void onInitAchievement();
    // Replaces the level list (a content table, or a test's ladder).
    void setAchievementList(std::vector<ACHIEVEMENT_TYPE> levels) { levels_ = std::move(levels); }
    const std::vector<ACHIEVEMENT_TYPE>& getAchievementList() const { return levels_; }

    // Adds `points` and saves. (x, y) is the screen point where they were earned and
    // (fromX, fromY) where a celebration medal would start (0, 0: none / its layout position).
    void addAchievementNum(int points, int x, int y, int fromX, int fromY);

    // The id of the first level not yet passed; 0 when every level is passed (or there are
    // none).
    int getNextAchievementID();
    // That level's num; 0 when every level is passed.
    int getNextAchievementNum();
    // The points of all passed levels together (the base of the current level); 0 when every
    // level is passed.
    int getAchievementMaxNum();

    // 1-based position of the first level holding back the item (name, number); 0 if none.
    int getIsAchievenmentNode(std::string name, int number);
    // True when a level holds back the item (name, number) and that level is not yet passed.
    bool getItemIsLock(const std::string& name, int number);
    // The same for a node, matched by its name and tag; null is never held back.
    bool getNodeIsLock(sprout::Node* node);

    // The lock badge and the tap on a held-back list icon or node: the badge is added when the
    // item is held back; a tap on a held-back item opens the achievement screen at the medal
    // that holds it (true: the tap was taken).
    bool getIconIsLock(OrvoListIconView* icon);
    void addIconLock(OrvoListIconView* icon);
    void addNodeLock(sprout::Node* node);
    bool onClickIconLock(OrvoListIconView* icon);
    bool onClickNodeLock(sprout::Node* node);
    bool onClickItemLock(const std::string& name, int number);
    // Opens the achievement screen as a pop-up, with medal `id` selected.
    void showAchievementView(int id);

    // The on-screen title bar that refreshes and receives the flight of points (null: none).
    // It needs a child "title" holding a "progress" marker; refresh(animated) is called on it.
    struct TitleBar {
        sprout::Node* node = nullptr;
        std::function<void(bool animated)> refresh;
    };
    void setAchievementTitleView(TitleBar bar) { title_ = std::move(bar); }
    const TitleBar& getAchievementTitleView() const { return title_; }

    // Seconds between the points and the level-up celebration.
    static constexpr float kOpenDelay = 2.2f;

    virtual int32_t getAchievementNum() { return AchievementNum_; }
    virtual void setAchievementNum(int32_t value) { AchievementNum_ = value; }

  protected:
    AchievementManager();

  private:
    // The first level not yet passed (null when all are), and the points of the passed ones.
    const ACHIEVEMENT_TYPE* nextLevel(int* base);

    void flyToTitle(int x, int y);

    int32_t AchievementNum_ = 0;
    std::vector<ACHIEVEMENT_TYPE> levels_;
    TitleBar title_;
};
