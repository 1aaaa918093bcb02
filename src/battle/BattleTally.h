#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Chaser.h"
#include "battle/TallyEntry.h"

class Card;

constexpr int TALLY_COLUMNS = 6;
// Column 0 and 5 hold nothing; 5 marks the end of the reveal.
extern const char* const tallyColumnTitles[TALLY_COLUMNS];

// One column of the tally: its title, its entries and how far they are revealed.
class TallyColumn {
  public:
    bool done = false;
    int y = 0;
    int ruleWidth = 0;
    bool showTitle = false;
    std::string title;
    int count = 0;
    std::vector<TallyEntry> entries;
    int revealed = 0;
    std::int64_t revealTime = 0;
};

// The account shown after a battle: the header, then the survivors, the dead,
// the surrendered (whose fate is decided here) and the rewards, one by one.
class BattleTally {
  public:
    virtual ~BattleTally() = default;

    void start();
    void update();
    void draw();
    void scroll(ALLEGRO_EVENT event);
    void handleClick();
    void reset();
    void addGladiatorEntries(const std::vector<int>& ids, int mode, int column);
    void addRewardEntries();

    bool voteOpen = false;
    bool upgradeSoundPlayed = false;
    // True when the local player lost the battle; set by the battle's end.
    bool lost = false;
    int currentColumn = 0;
    std::vector<int> survivors;
    std::vector<int> surrendered;
    std::vector<int> dead;
    std::vector<Card*> blessingCards;
    std::vector<int> unusedIds;
    std::vector<int> slaves;
    TallyTrack headerTrack, starburstTrackA, starburstTrackB, inkblotTrack;
    Chaser scroller;
    TallyColumn columns[TALLY_COLUMNS];
    int layoutY = 0;
    // The page's vertical scroll in pixels: 0 at the top, negative further
    // down. The render step draws the whole page shifted by it.
    int scrollOffset = 0;
    int minScroll = 0;
    std::int64_t nextAshTime = 0;
    std::int64_t accoladesTime = -1;

  private:
    void revealStep();
    void updateCoinReward();
    void openFateVote(const TallyEntry& entry);
    void logRewards(const char* heading);
};

extern BattleTally battle_tally;
