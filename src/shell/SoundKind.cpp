/*
 * Maps a sound kind, as seen by one sound family, to a fixed piece of text. The kind picks a row
 * of a constant table and the family picks the column; an empty string means the family has no
 * text for that kind. The results are string literals, so a caller may keep the pointer and must
 * not free it.
 */
#include "shell/SoundKind.h"

namespace {

// Each row has to fill all seven columns: one left out would become a null pointer instead of the
// empty string.
struct KindRow {
    const char* ui;
    const char* npc;
    const char* glad;
    const char* generic;
    const char* boss;
    const char* lion;
    const char* equip;
};

// One row per kind, in kind order.
constexpr KindRow ROWS[SOUND_KIND_COUNT] = {
    {"", "", "SwingSmall", "", "Swing", "", ""},
    {"", "", "SwingLarge", "", "Swing", "Attack", ""},
    {"", "", "SwingMedium", "", "Swing", "", ""},
    {"", "", "HurtSmall", "", "HurtSmall", "", ""},
    {"", "", "HurtLarge", "", "HurtLarge", "Hurt", ""},
    {"", "", "HurtMedium", "", "HurtLarge", "", ""},
    {"", "", "Die", "", "HurtLarge", "Chew", ""},
    {"", "", "Victory", "", "Taunt", "Chew", ""},
    {"", "", "AbsorbHit", "", "", "", ""},
    {"", "", "", "", "", "Chew", ""},
    {"ButtonClick", "", "", "", "", "", ""},
    {"ButtonClickDenied", "", "", "", "", "", ""},
    {"ButtonHover", "", "", "", "", "", ""},
    {"", "Hail", "", "", "", "", ""},
    {"", "Confirm", "", "", "", "", ""},
    {"", "", "", "", "Taunt", "", ""},
    {"upgrade", "", "", "", "", "", ""},
    {"downgrade", "", "", "", "", "", ""},
    {"", "", "", "", "", "", "BladeSmall/"},
    {"", "", "", "", "", "", "BladeMedium/"},
    {"", "", "", "", "", "", "BladeLarge/"},
    {"", "", "", "", "", "", "ShieldMetal/"},
    {"", "", "", "", "", "", "ShieldWood/"},
    {"", "", "", "", "", "", "Polearm/"},
    {"", "", "", "", "", "", "WoodWeapon/"},
    {"", "", "", "", "", "", "Sledge/"},
    {"", "", "", "", "", "", "Attack"},
    {"", "", "", "", "", "", "Defend"},
    {"", "", "", "", "", "", "Swing"},
    {"", "", "", "Roll", "", "", ""},
    {"", "", "", "RollHeavy", "", "", ""},
    {"", "", "", "FootFall", "", "", ""},
    {"", "", "", "FootFallHeavy", "", "", ""},
    {"", "", "", "FootFallChained", "", "", ""},
    {"", "", "", "HitSmall", "", "", ""},
    {"", "", "", "HitMedium", "", "", ""},
    {"", "", "", "HitLarge", "", "", ""},
    {"", "", "", "", "", "", "Break"},
    {"", "", "", "", "", "", "ChainBreak"},
    {"LowResource", "", "", "", "", "", ""},
    {"GameOver", "", "", "", "", "", ""},
    {"ResCoinUp", "", "", "", "", "", ""},
    {"ResCoinDown", "", "", "", "", "", ""},
    {"ResFood", "", "", "", "", "", ""},
    {"ResWater", "", "", "", "", "", ""},
    {"ResWine", "", "", "", "", "", ""},
    {"TimeUp", "", "", "", "", "", ""},
    {"CardSort", "", "", "", "", "", ""},
    {"CardPlace", "", "", "", "", "", ""},
    {"CardPlaceDenied", "", "", "", "", "", ""},
    {"CardDiscard", "", "", "", "", "", ""},
    {"CardPickup", "", "", "", "", "", ""},
    {"Execution", "", "", "", "", "", ""},
    {"TrainingDone", "", "", "", "", "", ""},
};

} // namespace

// For the table's second row, Glad gives "SwingLarge", Boss "Swing", Lion "Attack" and Ui an empty
// string.
const char* soundKindPart(SoundFamily family, int kind) {
    // A kind outside the table gets the same empty answer as an unused column.
    if (kind < 0 || kind >= SOUND_KIND_COUNT) return "";
    const KindRow& r = ROWS[kind];
    switch (family) {
    case SoundFamily::Ui:
        return r.ui;
    case SoundFamily::Npc:
        return r.npc;
    case SoundFamily::Glad:
        return r.glad;
    case SoundFamily::GladGeneric:
        return r.generic;
    case SoundFamily::Boss:
        return r.boss;
    case SoundFamily::Lion:
        return r.lion;
    case SoundFamily::EquipMaterial:
        // Materials and actions share the equip column, so the kind decides which family may read
        // it. This range test needs the material kinds to stay contiguous in the enum.
        return kind >= SND_BLADE_SMALL && kind <= SND_SLEDGE ? r.equip : "";
    case SoundFamily::EquipAction:
        // Break and chain break stand apart from the other actions in the table, so the kinds are
        // named one by one.
        return kind == SND_ATTACK || kind == SND_DEFEND || kind == SND_SWING || kind == SND_BREAK ||
                       kind == SND_CHAIN_BREAK
                   ? r.equip
                   : "";
    }
    // Reached only if family holds a value that no case names.
    return "";
}
