#pragma once
#include <allegro5/allegro.h>
#include <string>

#include "app/BBox.h"

constexpr int MAX_CARDS = 171;

// One slot of the card pool.
class Card {
  public:
    int cardID = 0;
    bool active = false;
    bool applied = false;
    float x = 0.0f, y = 0.0f;
    float scale = 1.0f;
    float alpha = 1.0f;
    BBox hitBox;
    bool hitBoxSet = false;
    std::string title;
    std::string description;
    ALLEGRO_BITMAP* bmp = nullptr;
};

// The panel of upgrade cards over the school screen. No card types exist yet,
// so the deck holds no cards and never opens.
class Deck {
  public:
    virtual ~Deck() = default;

    void forceClose();
    void update();
    void onMouseDown();
    void onMouseUp();
    void destroyCard(Card* card);

    bool isOpen = false;
    Card cards[MAX_CARDS];
    int cardCount = 0;
    Card* draggedCard = nullptr;
    Card* hoveredCard = nullptr;
};

extern Deck deck;

// A weighted random card type, or -1 when there is none to draw.
int pickRandomCardType();
// A new card of the type, or null when none can be made.
Card* createCard(int cardType);
void giveCardToGladiator(int cardType, int gladiatorId);
void returnCardToDeck(Card* card);
