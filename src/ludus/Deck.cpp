#include "ludus/Deck.h"

Deck deck;

void Deck::forceClose() {
    isOpen = false;
}
void Deck::update() {}
void Deck::onMouseDown() {}
void Deck::onMouseUp() {}

void Deck::destroyCard(Card* card) {
    if (!card) return;
    card->active = false;
    card->applied = false;
}

int pickRandomCardType() {
    return -1;
}
Card* createCard(int cardType) {
    return nullptr;
}
void giveCardToGladiator(int cardType, int gladiatorId) {}
void returnCardToDeck(Card* card) {}
