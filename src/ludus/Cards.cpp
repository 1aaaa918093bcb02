// The card types and one card's own life: set-up, art, tweens and drawing.
#include <algorithm>
#include <allegro5/allegro_font.h>
#include <iostream>

#include "shell/DisplayManager.h"
#include "ludus/Deck.h"
#include "ui/UI.h"
#include "ui/WrappedText.h"

namespace {
constexpr int UISPR_JUPITER_MEDIUM = 44;
constexpr int UISPR_JUPITER_LARGE = 45;
// Shared by the set-up tweens and moveTo, so a card dealt and moved at the same moment finishes
// both together.
constexpr std::uint32_t CARD_TWEEN_MS = 100;

// Null stands for a sprite without a picture, which lets render skip the artwork. Otherwise the
// pointer refers into ui.sprites and isn't owned by the caller.
const AnimFrame* uiFrame(int id) {
    const AnimFrame& f = ui.sprites[id].frames[0];
    return f.bitmap ? &f : nullptr;
}
// A frame without a width of its own falls back to its bitmap's width. The bitmap must exist,
// which uiFrame has already checked for the frames passed in here.
float frameW(const AnimFrame& f) {
    return f.w > 0 ? static_cast<float>(f.w) : static_cast<float>(al_get_bitmap_width(f.bitmap));
}
float frameH(const AnimFrame& f) {
    return f.h > 0 ? static_cast<float>(f.h) : static_cast<float>(al_get_bitmap_height(f.bitmap));
}
} // namespace

namespace {
// Title, weight, target and text of each type, indexed by CardID.
struct CardTypeRow {
    const char* title;
    float weight;
    int target;
    const char* description;
};

// The row's position is the card's id, so a row inserted in the middle would shift the ones after
// it onto other cards. If MAX_CARD_TYPES grew without a new row, the last entries would hold null
// texts. The percentages exist only as wording; weight and target are the values handed on.
const CardTypeRow cardTypeTable[MAX_CARD_TYPES] = {
    {"Weapon Steward", 0.4f, 0, "Weapons lose 50% less HP in battle."},
    {"Balance", 0.2f, 0, "Attacking directly after a roll does 500% more damage."},
    {"Hold Ground", 0.5f, 0, "Reduced knockback by 75%"},
    {"Attack Stance", 0.3f, 0, "Attacks are executed 50% faster"},
    {"Bladed Armor", 0.2f, 0, "Bumping another gladiator damages him (does not stack on Roll Attack)"},
    {"Defensive Priority", 0.5f, 0, "Defending during attack can interrupt the attack 50% more quickly."},
    {"Eagle's Eye", 0.15f, 0, "Gladiator Aim Improves 100%"},
    {"Armor Stewardship", 0.4f, 0, "Armor loses 50% less HP during battle."},
    {"Indefatigable I", 0.4f, 0, "Gladiator does not require water."},
    {"Indefatigable II", 0.3f, 0, "Gladiator does not require food or water."},
    {"Curse of Mysticae", 0.1f, 0,
     "Gladiator cannot heal above 50% HP but gets attack damage increase of 500%."},
    {"Recover Cards", 0.0f, 7, "Place this card on any entity to recover applied cards."},
    {"Max Stamina", 0.5f, 0, "Gladiator's MAX Stamina increased by 50%"},
    {"Stamina Recovery", 0.3f, 0, "Gladiator's Stamina recovers 50% more quickly."},
    {"Agility Train Speed", 0.5f, 0, "Gladiator's Agility training goes 500% faster."},
    {"Strength Train Speed", 0.5f, 0, "Gladiator's Strength training goes 500% faster."},
    {"Weapon Train Speed", 0.5f, 0, "Gladiator's Weapon training goes 500% faster."},
    {"Defense Train Speed", 0.5f, 0, "Gladiator's Defense training goes 500% faster."},
    {"AI Reaction Boost", 0.5f, 0, "AI controlled gladiators react 150% faster."},
    {"Divine Vision", 0.5f, 0, "Recipient's morale never falls."},
    {"Ressurection I", 0.0f, 0,
     "If recipient dies in the arena, he will be ressurected (Single Use / Some Stats Lost)"},
    {"Serrated Poison Blade", 0.2f, 0, "Lingering damage to opponents after a successful attack (25% x 7)."},
    {"Poison Blade", 0.2f, 0, "Lingering damage to opponent upon successful attacks  (25% x 3)"},
    {"Bleed Resist", 0.35f, 0, "Neutralizes Bleed Damage done by an opponent"},
    {"Golden Shield ", 0.0f, 0, "25% chance that you will automatically deflect an attack."},
    {"Cat-Like Reflexes", 0.0f, 0, "25% chance that you will automatically catch a thrown weapon."},
    {"Shield Breaker", 0.2f, 0, "3000% more damage done to opponents shield."},
    {"Helm Breaker", 0.2f, 0, "3000% more damage done to opponents helm."},
    {"Resource Levity", 0.0f, 0, "Gladiator uses 50% less food/water"},
    {"Wild Animal", 0.1f, 0, "If gladiator is less than 50% HP, all stats boosted 150%"},
    {"Roll Master", 0.1f, 0, "Gladiator can roll out of an attack at any point."},
    {"Rebuff Tolerance", 0.3f, 0, "Gladiator recovers faster after hitting opponents defense "},
    {"Directional Load ", 0.0f, 0,
     "Attack does 50% more damage if moving towards opponent (requires Attack Shuffle)"},
    {"Riposte", 0.5f, 0, "50% more attack damage after successful defense against opponent."},
    {"Weapon Master", 0.6f, 0, "All attacks do 35% more damage."},
    {"Dual Wield Master", 0.2f, 0, "If dual weilding, all attacks do 50% more damage."},
    {"Roll Speed Boost", 0.3f, 0, "Gladiator rolls 35% further and 35% faster."},
    {"Run Speed Boost", 0.2f, 0, "Running speed increased by 35%."},
    {"Auto Heal", 0.4f, 0, "Gladiator heals automatically, even during training."},
    {"Throw Master", 0.1f, 0, "Thrown weapons do 400% their normal damage."},
    {"Shield Steward", 0.2f, 0, "Shields lose 50% less HP in battle."},
    {"Equipment Steward", 0.4f, 0, "Weapons/Armor/Shields all lose 50% less HP in battle."},
};
} // namespace

// The definition is allocated with new and the caller takes it over. An id outside the card types
// gives null, checked before the table is indexed.
CardDefinition* newCardDefinition(int id) {
    if (!isCardType(id)) return nullptr;
    const CardTypeRow& row = cardTypeTable[id];
    return new CardDefinition(id, row.title, row.description, row.weight, row.target);
}

// May be called again on the same card: the texts and tweens start over, while a bitmap that was
// already made is kept and redrawn.
void Card::setup(int id, const std::string& newTitle, const std::string& newDescription) {
    cardID = id;
    active = true;
    title = newTitle;
    description = newDescription;
    // Unit runs have no Allegro system; such a card simply has no picture.
    if (!bitmapCreated && al_is_system_installed()) {
        if (bmp) al_destroy_bitmap(bmp);
        bmp = al_create_bitmap(CARD_BITMAP_SIZE, CARD_BITMAP_SIZE);
        // If the bitmap can't be created, bitmapCreated stays false. render then logs and returns,
        // and the next setup tries again.
        if (bmp) {
            halfWidth = static_cast<float>(al_get_bitmap_width(bmp) / 2);
            halfHeight = static_cast<float>(al_get_bitmap_height(bmp) / 2);
            bitmapCreated = true;
        }
    }
    // The card starts at four times its size and fully transparent, then shrinks and fades in over
    // the same 100 ms.
    scaleAni.startWithTarget(&scale, 4.0f, 1.0f, CARD_TWEEN_MS, false);
    alphaAni.startWithTarget(&alpha, 0.0f, 1.0f, CARD_TWEEN_MS, false);
    // Half the game width, or 320 while the display has no width yet. x and y are the card's
    // centre, as drawAt subtracts the half sizes.
    const float cx = displayManager.gameW > 0 ? displayManager.gameW / 2.0f : 320.0f;
    x = cx;
    y = 0.0f;
    render();
}

// Paints picture and text into the card's own bitmap at the current scale. Position, alpha and
// zoom are left to drawAt, so moving or fading needs no new render.
void Card::render() {
    if (!bitmapCreated) {
        std::cout << "Card::render() but bitmapCreated = " << bitmapCreated << "\n";
        return;
    }
    if (!bmp) {
        std::cout << "Card::render() but b is null -- b= " << static_cast<void*>(bmp) << "\n";
        return;
    }
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(bmp);
    // Cleared to full transparency because the card shrinks between renders; otherwise the rim of
    // the larger picture would remain around the smaller one.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    if (const AnimFrame* large = uiFrame(UISPR_JUPITER_LARGE)) {
        frameWidth = frameW(*large);
        frameHeight = frameH(*large);
        halfScaledWidth = frameWidth * scale / 2.0f;
        halfScaledHeight = frameHeight * scale / 2.0f;
        const float left = halfWidth - halfScaledWidth, top = halfHeight - halfScaledHeight;
        // At full size the picture is drawn unscaled on whole pixels, which avoids resampling. The
        // small tolerance absorbs float error from the tween.
        if (scale > 0.9999f && scale < 1.0001f) {
            al_draw_bitmap(
                large->bitmap,
                static_cast<float>(static_cast<int>(halfWidth) - static_cast<int>(halfScaledWidth)),
                static_cast<float>(static_cast<int>(halfHeight) - static_cast<int>(halfScaledHeight)), 0);
        } else if (const AnimFrame* medium = uiFrame(UISPR_JUPITER_MEDIUM);
                   medium && scale > 0.4999f && scale < 0.50001f) {
            // At half scale a ready-made smaller picture replaces the scaled one. Its corner is
            // worked out from the large frame, so it is centred only if it measures half of that
            // frame.
            al_draw_bitmap(medium->bitmap, left, top, 0);
        } else {
            al_draw_scaled_bitmap(large->bitmap, 0, 0, static_cast<float>(al_get_bitmap_width(large->bitmap)),
                                  static_cast<float>(al_get_bitmap_height(large->bitmap)), left, top,
                                  frameWidth * scale, frameHeight * scale, 0);
        }
    }
    if (ALLEGRO_FONT* font = displayManager.font) {
        // The insets are measured from the edge of the scaled picture. With halfWidth 256 and
        // halfScaledWidth 100, the horizontal limits are 256 - 100 + 26 = 182 and 256 + 100 - 20 =
        // 336.
        drawTextWrappedOutlined(static_cast<int>(halfWidth - halfScaledWidth + 26),
                                static_cast<int>(halfHeight - halfScaledHeight + 30),
                                static_cast<int>(halfWidth + halfScaledWidth - 20),
                                static_cast<int>(halfHeight + halfScaledHeight), 1.0f, font,
                                ALLEGRO_ALIGN_CENTRE, title, al_map_rgb(255, 255, 255));
        // The font doesn't shrink with the card, so a small card has no room for the longer text.
        // A card at half scale shows its title alone.
        if (scale > 0.7f) {
            const int hw = static_cast<int>(halfWidth), hsw = static_cast<int>(halfScaledWidth);
            const int hh = static_cast<int>(halfHeight), hsh = static_cast<int>(halfScaledHeight);
            drawTextWrapped(hw - hsw + 26, hh - 25, hw + hsw - 20, hh + hsh, 1.0f, font, ALLEGRO_ALIGN_CENTRE,
                            description, al_map_rgb(0, 0, 0));
        }
    }
    // Back to what was drawn on before, even none: left on the card, the next
    // drawing would land on it, or on nothing once the card is let go.
    al_set_target_bitmap(previous);
}

void Card::update() {
    // The test comes before the tween's step, so the step that ends the tween is still rendered
    // and the bitmap is left at the final scale.
    if (scaleAni.running) {
        scaleAni.update();
        render();
    }
    alphaAni.update();
    xAni.update();
    yAni.update();
}

// Both tweens start at the present position, so a new target given during a move redirects the
// card without a jump.
void Card::moveTo(float toX, float toY) {
    xAni.startWithTarget(&x, x, toX, CARD_TWEEN_MS, false);
    yAni.startWithTarget(&y, y, toY, CARD_TWEEN_MS, false);
}

// Draws the prepared bitmap and renews the hit box. Coordinates are cut to whole pixels before
// drawing so the text stays sharp at zoom 1.
void Card::drawAt(float originX, float originY, float zoom) {
    const float ox = static_cast<float>(static_cast<int>(originX));
    const float oy = static_cast<float>(static_cast<int>(originY));
    const float left = static_cast<float>(static_cast<int>(x) - static_cast<int>(halfWidth));
    const float top = static_cast<float>(static_cast<int>(y) - static_cast<int>(halfHeight));
    if (bmp) {
        // Alpha goes into the colour channels too, because Allegro's default blending expects
        // premultiplied colours. Fading only the fourth channel would leave the card too bright.
        const ALLEGRO_COLOR tint = al_map_rgba_f(alpha, alpha, alpha, alpha);
        if (zoom == 1.0f)
            al_draw_tinted_bitmap(bmp, tint, ox + left, oy + top, 0);
        else
            al_draw_tinted_scaled_bitmap(bmp, tint, 0, 0, al_get_bitmap_width(bmp), al_get_bitmap_height(bmp),
                                         ox + left * zoom, oy + top * zoom, al_get_bitmap_width(bmp) * zoom,
                                         al_get_bitmap_height(bmp) * zoom, 0);
    }
    // The box follows the visible picture, not the larger bitmap around it, and is drawn in by 5
    // on each side. With origin 0, x 320, frameWidth 200, scale 1 and zoom 1 it spans 225 to 415;
    // at zoom 0.5 it spans 115 to 205.
    const float cx = originX + x * zoom, cy = originY + y * zoom;
    const float hw = frameWidth * scale * zoom * 0.5f, hh = frameHeight * scale * zoom * 0.5f;
    hitBox.x1 = static_cast<int>(cx - hw + 5);
    hitBox.y1 = static_cast<int>(cy - hh + 5);
    hitBox.x2 = static_cast<int>(cx + hw - 5);
    hitBox.y2 = static_cast<int>(cy + hh - 5);
    hitBox.recalc();
    // The box reflects the last drawAt, so after moveTo it lags until the card is drawn again. It
    // is set even when there is no bitmap.
    hitBoxSet = true;
}
