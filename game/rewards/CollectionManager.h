#pragma once

#include <cstdint>
#include <vector>

// One collection card.
struct COLLECT_TYPE {
    int32_t id = 0;
    bool open = false;
};

// The twelve collection cards and whether each has been won. The open flags are saved by
// OrvoLocalManager::onWriteLocal_Collect() and loaded at launch.
class CollectionManager {
  public:
    // Creates the manager with cards 1 to 12, all closed, on first use.
    static CollectionManager* getInstance();
    // Tests and the harness only: forgets the singleton (a simulated restart).
    static void destroyInstance();

    virtual ~CollectionManager() = default;

    // A copy of card `id`; a closed card with that id when there is none.
    COLLECT_TYPE getCollect(int id) const;
    // Uses of items that win the next card.
    static constexpr int kUsesPerCard = 8;

    // Called by the tools and item lists whenever the player uses an item: every
    // kUsesPerCard-th use (counted in this run of the game) wins the next card.
    void onOpenCollect();
    // Wins the first card not yet won, in id order, and saves; 0 when all twelve are won,
    // else the card's id.
    int openNextCollect();
    // The card won most recently in this run and not yet shown in the album (0: none).
    int getNewCollect() const { return newCard_; }
    void setNewCollect(int id) { newCard_ = id; }

    // The cards in id order (persistence walks them).
    const std::vector<COLLECT_TYPE>& getCollectList() const { return cards_; }
    // Replaces the card with the same id, without saving (loading at launch); an unknown id is
    // ignored.
    void setCollect(const COLLECT_TYPE& card);

  protected:
    CollectionManager();

  private:
    std::vector<COLLECT_TYPE> cards_;
    int uses_ = 0;
    int newCard_ = 0;
};
