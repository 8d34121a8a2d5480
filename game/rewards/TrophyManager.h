#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// One trophy of the trophy room. A position of (0, 0) means the trophy has never been placed.
struct TROPHY_TYPE {
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool open = false;
};

// The five trophies: won or not, and where the player put them in the trophy room. Every
// change is saved at once through OrvoLocalManager::onWriteLocal_Trophy(), all trophies
// together.
class TrophyManager {
  public:
    // Creates the manager with onInitTrophy() on first use.
    static TrophyManager* getInstance();
    // Tests and the harness only: forgets the singleton (a simulated restart).
    static void destroyInstance();

    virtual ~TrophyManager() = default;

    // Trophies 1 to 5, at (0, 0), closed.
    void onInitTrophy();
    // Opens trophy `id`, marks it as waiting for its celebration and saves; an open trophy or
    // an unknown id changes nothing.
    void onOpenTrophy(int id);
    // Stores the position of trophy `id` and saves; an unknown id is ignored.
    void changeTrophyPosition(int id, int x, int y);
    // A copy of trophy `id`; a closed record at (0, 0) with that id when there is none.
    TROPHY_TYPE getTrophy(int id) const;
    // When a trophy waits for its celebration, hands it to the celebration presenter and
    // returns true (the caller then abandons its screen change, since the celebration opens the
    // trophy room itself); otherwise returns false.
    bool getIsNewOpenTrophy();

    // Adds the view that celebrates the trophy NewOpenTrophy (it resets the property and then
    // opens the trophy room). Without a presenter no celebration can be shown, so
    // getIsNewOpenTrophy() answers false and never holds the player on a screen; the trophy
    // keeps waiting (the trophy room then sparkles it).
    void setOpenTrophyPresenter(std::function<void()> presenter) {
        openPresenter_ = std::move(presenter);
    }

    virtual int32_t getNewOpenTrophy() { return NewOpenTrophy_; }
    virtual void setNewOpenTrophy(int32_t value) { NewOpenTrophy_ = value; }

    // The records in list order (persistence walks them).
    const std::vector<TROPHY_TYPE>& getTrophyList() const { return trophies_; }
    // Replaces the record with the same id, without saving (loading at launch); an unknown id
    // is ignored.
    void setTrophy(const TROPHY_TYPE& trophy);

  protected:
    TrophyManager();

  private:
    TROPHY_TYPE* find(int id);

    std::vector<TROPHY_TYPE> trophies_;
    int32_t NewOpenTrophy_ = 0;
    std::function<void()> openPresenter_;
};
