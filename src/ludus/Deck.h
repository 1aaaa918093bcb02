#pragma once
#include <allegro5/allegro.h>
#include <string>
#include <utility>
#include <vector>

#include "core/BBox.h"
#include "core/Ani.h"

class Gladiator;

// The upgrade-card types, shared by combat, the ludus, the interface and the events.
enum CardID {
    CID_WEAPON_STEWARD = 0,
    CID_BALANCE = 1,
    CID_HOLD_GROUND = 2,
    CID_ATTACK_STANCE = 3,
    CID_BLADED_ARMOR = 4,
    CID_DEFENSIVE_PRIORITY = 5,
    CID_EAGLES_EYE = 6,
    CID_ARMOR_STEWARDSHIP = 7,
    CID_INDEFATIGABLE_1 = 8,
    CID_INDEFATIGABLE_2 = 9,
    CID_CURSE_OF_MYSTICAE = 10,
    CID_RECOVER_CARDS = 11,
    CID_MAX_STAMINA = 12,
    CID_STAMINA_RECOVERY = 13,
    CID_AGILITY_TRAIN_SPEED = 14,
    CID_STRENGTH_TRAIN_SPEED = 15,
    CID_WEAPON_TRAIN_SPEED = 16,
    CID_DEFENSE_TRAIN_SPEED = 17,
    CID_AI_REACTION_BOOST = 18,
    CID_DIVINE_VISION = 19,
    CID_RESSURECTION_1 = 20,
    CID_SERRATED_POISON_BLADE = 21,
    CID_POISON_BLADE = 22,
    CID_BLEED_RESIST = 23,
    CID_GOLDEN_SHIELD = 24,
    CID_CAT_LIKE_REFLEXES = 25,
    CID_SHIELD_BREAKER = 26,
    CID_HELM_BREAKER = 27,
    CID_RESOURCE_LEVITY = 28,
    CID_WILD_ANIMAL_1 = 29,
    CID_ROLL_MASTER = 30,
    CID_REBUFF_TOLERANCE = 31,
    CID_DIRECTIONAL_LOAD = 32,
    CID_RIPOSTE = 33,
    CID_WEAPON_MASTER = 34,
    CID_DUAL_WIELD_MASTER = 35,
    CID_ROLL_SPEED_BOOST = 36,
    CID_RUN_SPEED_BOOST = 37,
    CID_AUTO_HEAL = 38,
    CID_THROW_MASTER = 39,
    CID_SHIELD_STEWARD = 40,
    CID_EQUIPMENT_STEWARD = 41,
};

constexpr int MAX_CARD_TYPES = 42;
constexpr int MAX_CARDS = 171;
constexpr int CARD_BITMAP_SIZE = 300;
// More cards than this waiting in the deck and it counts as full.
constexpr int DECK_FULL_COUNT = 6;
// Targets of a card type: a gladiator, or any entity.
constexpr int CARD_TARGET_GLADIATOR = 0;
constexpr int CARD_TARGET_ANY = 7;

inline bool isCardType(int id) {
    return id >= 0 && id < MAX_CARD_TYPES;
}

// One card type.
class CardDefinition {
  public:
    CardDefinition(int id, std::string title, std::string description, float weight, int target)
        : id(id), title(std::move(title)), description(std::move(description)), weight(weight),
          target(target) {}
    virtual ~CardDefinition() = default;

    int id;
    std::string title;
    std::string description;
    // Relative chance in a random draw; 0 never drawn.
    float weight;
    int target;
};

// A new type record of the id as the deck defines it; null outside 0..41.
CardDefinition* newCardDefinition(int id);

// One slot of the card pool. Its bitmap is made once and kept while the slot is reused.
class Card {
  public:
    void setup(int cardID, const std::string& title, const std::string& description);
    // Redraws the art into the slot's bitmap at the current scale.
    void render();
    // Steps the tweens; the art is redrawn while the size changes.
    void update();
    // Glides to (x, y) over 100 ms.
    void moveTo(float toX, float toY);
    // Draws the card centred at origin + (x, y) and records its hit box; a view that shows the
    // card smaller (the tally's rows) gives its zoom, about the origin.
    void drawAt(float originX, float originY, float zoom = 1.0f);

    int cardID = 0;
    bool active = false;
    bool bitmapCreated = false;
    bool applied = false;
    float halfWidth = CARD_BITMAP_SIZE / 2.0f, halfHeight = CARD_BITMAP_SIZE / 2.0f;
    float x = 0.0f, y = 0.0f;
    Ani xAni, yAni;
    float frameWidth = 0.0f, frameHeight = 0.0f;
    float halfScaledWidth = 0.0f, halfScaledHeight = 0.0f;
    float scale = 1.0f;
    Ani scaleAni;
    float alpha = 1.0f;
    Ani alphaAni;
    BBox hitBox;
    bool hitBoxSet = false;
    std::string title;
    std::string description;
    ALLEGRO_BITMAP* bmp = nullptr;
};

// The panel of upgrade cards that slides up over the bottom of the school screen.
class Deck {
  public:
    virtual ~Deck() = default;

    // Types, empty slots and the starting cards of a new game.
    void setup();
    // Releases the card bitmaps and the types at the end of a game.
    void cleanup();
    void show();
    void hide();
    void forceClose();
    void update();
    void draw();
    void onMouseMove();
    void onMouseDown();
    void onMouseUp();
    // Spreads the waiting cards across the panel.
    void layoutCards();
    void destroyCard(Card* card);
    // Closed, and neither opening nor closing.
    bool plainlyClosed() const { return closed && !opening && !closing; }

    BBox binBox;
    BBox sortBox;
    std::vector<int> candidates;
    CardDefinition* definitions[MAX_CARD_TYPES] = {};
    Card cards[MAX_CARDS];
    // One more than the highest slot filled since the set-up.
    int cardCount = 0;
    Card* draggedCard = nullptr;
    Card* hoveredCard = nullptr;
    float panelX = 0.0f;
    float panelY = 10000.0f;
    Ani panelAni;
    bool opening = false, closing = false;
    // The panel is fully up.
    bool isOpen = false;
    bool closed = true;
    // 0 closed, -70 open; the yard's camera follows it.
    float cameraLift = 0.0f;
    Ani liftAni;
};

extern Deck deck;

// A weighted random card type, or -1 when there is none to draw.
int pickRandomCardType();
// A new card of the type in the first free slot, or null when none is free.
Card* createCard(int cardType);
// A new card of a random type, or null.
Card* widthdrawRandomCard();
// A new card of the type mounted on the gladiator; false when it cannot be.
bool giveCardToGladiator(int cardType, int gladiatorId);
void returnCardToDeck(Card* card);
// More than six cards wait in the deck.
bool isDeckFull();
// The end-of-day warning over the deck icon.
void showDeckFull();
// Offsets from a gladiator's card origin of its empty card places, in drawing
// order; returns how many were written (at most max).
int emptyCardPlaces(const Gladiator& g, float* xs, float* ys, int max);
