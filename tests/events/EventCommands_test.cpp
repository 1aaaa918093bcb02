/*
 * Feeds event command texts to commandClass::eval and checks what they change: ledger slots, the
 * roster of the player's gladiators, the two officials or the end of the game. The fixture puts
 * recorders into the global gladiator pool and its own officials into the global actor table, and
 * the tests read the effects from those objects. Where a command picks a man at random, the roster
 * is first cut down to one, so the outcome of the pick is known. The last test does not run
 * commands but checks the functions that classify a stored text.
 */
#include "EventFixture.h"

#include <set>
#include <vector>

namespace {

// A gladiator that records the blows and the death the commands hand it.
class Recorder : public Gladiator {
  public:
    // Stores the blow without touching HP, so a command can be repeated against the same man and
    // each run starts from the same health.
    void hurt(int amount, int bodyPart, int attackerID) override {
        hurts.push_back(amount);
        lastBodyPart = bodyPart;
        lastAttacker = attackerID;
    }
    void kill(int deathAnimation) override { killedWith = deathAnimation; }
    std::vector<int> hurts;
    // No blow in these tests has body part -1 or attacker -2, so a command that fails to call hurt
    // cannot pass on the starting values. killedWith stays -1 until a kill arrives.
    int lastBodyPart = -1, lastAttacker = -2, killedWith = -1;
};

class CommandTest : public EventTest {
  protected:
    // One of the player's gladiators, swapped for a recorder, with the HP given.
    Recorder* own(float hp, float maxHP = 100) {
        // createGladiator claims an id and enters it in the player's roster. The recorder then
        // takes over that id in the pool, so commands that go through the roster reach the
        // recorder.
        const int id = gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_DEFAULT, 0, 0, 0);
        EXPECT_TRUE(isGladiatorId(id));
        Gladiator* old = gladiators[id];
        auto* r = new Recorder();
        gladiators[id] = r;
        r->setup(id);
        r->active = r->inPlay = true;
        r->setOwner(localPlayerID);
        r->name = "Glad" + std::to_string(id);
        r->HP = hp;
        r->maxHP = maxHP;
        // The old man goes only after the slot holds the recorder, so gladiators[id] never points
        // to a deleted object.
        old->reset();
        delete old;
        return r;
    }
    static void run(const std::string& txt) {
        commandClass c;
        c.txt = txt;
        c.eval();
    }
    ActorLegate legate;
    ActorMagistrate magistrate;
    void officials() {
        for (Actor* a : {static_cast<Actor*>(&legate), static_cast<Actor*>(&magistrate)}) {
            a->present = a->active = true;
            a->temperament = 0;
            a->patronGladiator = -1;
        }
        // The table points at members of the fixture. The base TearDown sets the entries back to
        // null before those members are destroyed.
        actors[ACTOR_LEGATE] = &legate;
        actors[ACTOR_MAGISTRATE] = &magistrate;
    }
};

} // namespace

TEST_F(CommandTest, LedgerIncrementsAndDecrements) {
    // Where a text is refused, before and after are equal. Without an amount the step is 1, so 300
    // becomes 301. A DECREMENT below zero is dropped whole: 300 less 500 stays 300 and does not
    // become 0. Keywords must match in case.
    const struct {
        const char* txt;
        int slot;
        float before, after;
    } cases[] = {
        {"INCREMENT RES_COIN 250", STAT_RES_COIN, 300, 550},
        {"INCREMENT RES_COIN", STAT_RES_COIN, 300, 301},
        {"DECREMENT RES_COIN 500", STAT_RES_COIN, 300, 300}, // the ledger refuses going negative
        {"DECREMENT RES_COIN 300", STAT_RES_COIN, 300, 0},
        {"DECREMENT RES_WINE 2.5", STAT_RES_WINE, 10, 7.5f},
        {"DECREMENT RES_FOOD", STAT_RES_FOOD, 10, 9},
        {"INCREMENT NO_SUCH_KEY 5", STAT_RES_COIN, 300, 300},
        {"INCREMENT", STAT_RES_COIN, 300, 300},
        {"ADD RES_COIN 5", STAT_RES_COIN, 300, 300},
        {"increment RES_COIN 5", STAT_RES_COIN, 300, 300},
    };
    for (const auto& c : cases) {
        setStat(c.slot, c.before);
        run(c.txt);
        EXPECT_FLOAT_EQ(stats.slots[c.slot].value, c.after) << c.txt;
    }
}

TEST_F(CommandTest, DisastersLeaveExactlyOneFlagSet) {
    const struct {
        const char* txt;
        int slot;
    } cases[] = {{"START_FLOOD", STAT_IN_FLOOD},
                 {"START_FAMINE", STAT_IN_FAMINE},
                 {"START_DROUGHT", STAT_IN_DROUGHT},
                 {"START_EARTHQUAKE", STAT_IN_EARTHQUAKE}};
    for (const auto& c : cases) {
        // Raising all the flags first makes the command prove that it clears the other disasters
        // besides setting its own. The loop needs these slots to lie side by side, from
        // STAT_IN_DROUGHT to STAT_IN_FAMINE.
        for (int s = STAT_IN_DROUGHT; s <= STAT_IN_FAMINE; ++s)
            stats.slots[s].value = stats.slots[s].shown = 1;
        run(c.txt);
        for (int s = STAT_IN_DROUGHT; s <= STAT_IN_FAMINE; ++s) {
            EXPECT_EQ(stats.slots[s].value, s == c.slot ? 1 : 0) << c.txt << " slot " << s;
            EXPECT_EQ(stats.slots[s].shown, stats.slots[s].value) << "both copies";
        }
    }
}

TEST_F(CommandTest, UnlocksOfSecretsAndUnknownWords) {
    const struct {
        const char* txt;
        int slot;
        float delta;
    } cases[] = {{"UNLOCK SECRET_LEGATE", STAT_LEGATE_SECRET, 1},
                 {"UNLOCK SECRET_MAGISTRATE", STAT_MAGISTRATE_SECRET, 1},
                 {"UNLOCK SECRET", STAT_LEGATE_SECRET, 0},
                 {"UNLOCK secret_legate", STAT_LEGATE_SECRET, 0},
                 {"UNLOCK", STAT_LEGATE_SECRET, 0},
                 {"ARENA", STAT_LEGATE_SECRET, 0}};
    for (const auto& c : cases) {
        const float before = stats.slots[c.slot].value;
        // UNLOCK can also bring new men, so a secret or a half-matched word must leave the roster
        // at its old size.
        const std::size_t men = gladiatorManager.localPlayerGladiators.size();
        run(c.txt);
        EXPECT_EQ(stats.slots[c.slot].value, before + c.delta) << c.txt;
        EXPECT_EQ(gladiatorManager.localPlayerGladiators.size(), men) << c.txt;
    }
}

TEST_F(CommandTest, NewMenJoinTheSchool) {
    for (const char* txt : {"UNLOCK SLAVE", "UNLOCK GLADIATOR"}) {
        const std::size_t before = gladiatorManager.localPlayerGladiators.size();
        run(txt);
        ASSERT_EQ(gladiatorManager.localPlayerGladiators.size(), before + 1) << txt;
        // Taking the newcomer from the end relies on new ids being appended to the roster.
        const Gladiator* g = gladiators[gladiatorManager.localPlayerGladiators.back()];
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->owner, localPlayerID);
        if (std::string(txt) == "UNLOCK SLAVE")
            EXPECT_EQ(g->fightingStyle, STYLE_DEFAULT);
        else
            EXPECT_NE(g->fightingStyle, STYLE_DEFAULT);
    }
    // Styles of the trained recruit: about 40 % nets, 50 % Thracians, 10 % heavy men.
    int counts[FIGHTING_STYLE_COUNT] = {};
    // The shares give about 48, 60 and 12 men out of 120. The limits below lie well away from
    // these, so that chance alone rarely breaks the test.
    for (int i = 0; i < 120; ++i) {
        // Without emptying roster and pool each round the recruits would pile up, and front()
        // would no longer be the new one.
        gladiatorManager.cleanup();
        emptyPool();
        run("UNLOCK GLADIATOR");
        ASSERT_EQ(gladiatorManager.localPlayerGladiators.size(), 1u);
        ++counts[gladiators[gladiatorManager.localPlayerGladiators.front()]->fightingStyle];
    }
    EXPECT_EQ(counts[STYLE_DEFAULT], 0);
    EXPECT_GT(counts[STYLE_RETIARIUS], 30);
    EXPECT_GT(counts[STYLE_THRAEX], 40);
    EXPECT_GT(counts[STYLE_MURMILLO], 2);
    EXPECT_LT(counts[STYLE_MURMILLO], 30);
}

TEST_F(CommandTest, LionIsCountedEvenWithoutASlot) {
    run("UNLOCK LION");
    EXPECT_EQ(stats.slots[STAT_LIONS_OBTAINED].value, 1);
    int lions = 0;
    // The lion is looked for by owner in the whole pool, not in the roster. A slot may be null,
    // hence the check of g before its fields.
    for (Gladiator* g : gladiators)
        lions += g && g->active && g->owner == localPlayerID ? 1 : 0;
    EXPECT_EQ(lions, 1);
}

TEST_F(CommandTest, DamageLeavesTheGladiatorAlive) {
    // lo and hi bound the blow that reaches hurt. With HP to spare the amount arrives as written,
    // or 10 if none is given. A blow that comes too close to the man's HP gives way to one that
    // leaves him 1 to 4: 16 to 19 from 20 HP, 7 to 10 from 11 HP. At 5 HP, or when the amount is
    // no number, it is 0.
    const struct {
        const char* txt;
        float hp, maxHP;
        int lo, hi;
    } cases[] = {
        {"DAMAGE_RAND_GLADIATOR 50", 100, 100, 50, 50}, {"DAMAGE_RAND_GLADIATOR 25%", 100, 100, 25, 25},
        {"DAMAGE_RAND_GLADIATOR", 100, 100, 10, 10},    {"DAMAGE_RAND_GLADIATOR 95", 20, 100, 16, 19},
        {"DAMAGE_RAND_GLADIATOR 50", 5, 100, 0, 0},     {"DAMAGE_RAND_GLADIATOR 10", 11, 100, 7, 10},
        {"DAMAGE_RAND_GLADIATOR abc", 100, 100, 0, 0},
    };
    for (const auto& c : cases) {
        gladiatorManager.cleanup();
        Recorder* r = own(c.hp, c.maxHP);
        // The reduced blows vary within their range, so a single run would show little.
        for (int i = 0; i < 20; ++i)
            run(c.txt);
        // A blow of 0 still goes through hurt, so the count is 20 even in the rows without damage.
        ASSERT_EQ(r->hurts.size(), 20u) << c.txt;
        for (int d : r->hurts) {
            EXPECT_GE(d, c.lo) << c.txt << " at " << c.hp;
            EXPECT_LE(d, c.hi) << c.txt << " at " << c.hp;
        }
        EXPECT_EQ(r->lastBodyPart, 0);
        EXPECT_EQ(r->lastAttacker, r->myID) << "the gladiator is its own attacker";
    }
}

TEST_F(CommandTest, CommandsOnOwnMenDoNothingWithoutThem) {
    Recorder* stranger = own(100);
    stranger->setOwner(11);
    // The man stays active in the pool but is off the roster and has another owner. A command that
    // searched the pool instead of the roster would hit him.
    gladiatorManager.localPlayerGladiators.clear();
    for (const char* txt :
         {"DAMAGE_RAND_GLADIATOR 50", "KILL RAND_GLADIATOR", "FREE_RAND_GLADIATOR",
          "LEGATE_PATRONAGE_RAND_GLADIATOR", "HEAL_ALL_GLADIATORS", "INCREMENT GLADIATOR_MORALE"}) {
        run(txt);
        EXPECT_TRUE(stranger->hurts.empty()) << txt;
        EXPECT_EQ(stranger->killedWith, -1) << txt;
        EXPECT_TRUE(stranger->active) << txt;
        EXPECT_EQ(stranger->patron, -1) << txt;
    }
}

TEST_F(CommandTest, KillFreeAndHealActOnOwnMen) {
    Recorder* a = own(30);
    // With one man on the roster the random pick is certain. The recorder only notes the kill, so
    // he is still there to be healed below.
    run("KILL RAND_GLADIATOR");
    EXPECT_EQ(a->killedWith, ANIM_DIE_GENERIC);

    Recorder* b = own(40, 90);
    run("HEAL_ALL_GLADIATORS");
    // Healing goes up to each man's own maximum: 30 of 100 becomes 100, and 40 of 90 becomes 90.
    EXPECT_EQ(a->HP, 100);
    EXPECT_EQ(b->HP, 90);

    gladiatorManager.cleanup();
    Recorder* c = own(50);
    // The id is kept because the object may be gone once the man is freed. The slot is then read
    // again, and either an empty slot or an inactive man will do.
    const int id = c->myID;
    run("FREE_RAND_GLADIATOR");
    EXPECT_TRUE(gladiatorManager.localPlayerGladiators.empty());
    EXPECT_TRUE(!gladiators[id] || !gladiators[id]->active);
}

TEST_F(CommandTest, MoraleMovesEveryOwnMansTemperament) {
    Recorder* a = own(100);
    Recorder* b = own(100);
    a->setTemperament(0);
    b->setTemperament(-0.5f);
    const float a0 = a->temperament, b0 = b->temperament;
    run("INCREMENT GLADIATOR_MORALE 0.5");
    EXPECT_GT(a->temperament, a0);
    EXPECT_GT(b->temperament, b0);
    const float a1 = a->temperament;
    run("DECREMENT GLADIATOR_MORALE 2");
    EXPECT_LT(a->temperament, a1);
}

TEST_F(CommandTest, OfficialsFavourPatronageAndDismissal) {
    officials();
    run("INCREMENT LEGATE_FAVOUR 0.5");
    EXPECT_GT(legate.temperament, 0);
    run("DECREMENT MAGISTRATE_FAVOUR 0.5");
    EXPECT_LT(magistrate.temperament, 0);

    Recorder* g = own(100);
    run("MAGISTRATE_PATRONAGE_RAND_GLADIATOR");
    // The tie is held in three places that must agree: the man's patron, the official's
    // patronGladiator and a ledger slot that stores the man's id.
    EXPECT_EQ(g->patron, ACTOR_MAGISTRATE);
    EXPECT_EQ(magistrate.patronGladiator, g->myID);
    EXPECT_EQ(stats.slots[STAT_MAGISTRATE_PATRONAGE].value, g->myID);
    const float before = legate.temperament;
    run("LEGATE_PATRONAGE_RAND_GLADIATOR");
    EXPECT_EQ(g->patron, ACTOR_MAGISTRATE) << "the only man already has a patron";
    EXPECT_EQ(legate.temperament, before);

    run("KILL LEGATE");
    EXPECT_FALSE(legate.present || legate.active);
    EXPECT_TRUE(magistrate.active);
    const float after = legate.temperament;
    run("INCREMENT LEGATE_FAVOUR 2");
    EXPECT_EQ(legate.temperament, after) << "the Legate has left";
    // No expectations follow. The remaining commands only have to return, with a null entry in the
    // table and with a target that is neither official.
    actors[ACTOR_MAGISTRATE] = nullptr;
    run("KILL MAGISTRATE"); // nobody in the slot
    run("INCREMENT MAGISTRATE_FAVOUR 1");
    run("KILL PRAETOR");
}

TEST_F(CommandTest, DeathEndsTheGame) {
    run("DEATH");
    EXPECT_TRUE(gameState.gameOver);
}

// The loader's check names the form a stored text is written in, and refuses
// a text the interpreters would not act on as written.
TEST_F(EventTest, StoredTextsAreNamedByTheirForm) {
    // Each row holds the checker to ask, the text and the answer, where an empty form means
    // refused. KILL and UNLOCK keep their target in the form, while INCREMENT and DECREMENT drop
    // key and amount. The check is stricter than eval: INCREMENT NO_SUCH_KEY 5 merely does nothing
    // when run but is refused here, as are surplus words, missing operands and a RAND whose second
    // number is below the first.
    const struct {
        std::string (*kind)(const std::string&);
        const char* txt;
        const char* form;
    } cases[] = {
        {commandForm, "KILL LEGATE", "KILL LEGATE"},
        {commandForm, "UNLOCK SECRET_LEGATE", "UNLOCK SECRET_LEGATE"},
        {commandForm, "DAMAGE_RAND_GLADIATOR 25%", "DAMAGE_RAND_GLADIATOR"},
        {commandForm, "INCREMENT RES_COIN 5", "INCREMENT"},
        {commandForm, "DECREMENT LEGATE_FAVOUR", "DECREMENT"},
        {commandForm, "KILL DOG", ""},
        {commandForm, "KILL", ""},
        {commandForm, "SUBEVENT", ""},
        {commandForm, "DEATH now", ""},
        {commandForm, "INCREMENT NO_SUCH_KEY 5", ""},
        {commandForm, "INCREMENT RES_COIN 5 6", ""},
        {commandForm, "death", ""},
        {requirementKind, "IS_TRUE HAS_DOCTORE", "IS_TRUE"},
        {requirementKind, "IF_VAR_LESS 3 4", "IF_VAR_LESS"},
        {requirementKind, "IS_TRUE NO_SUCH_KEY", ""},
        {requirementKind, "IF_VAR_EQ 1", ""},
        {requirementKind, "IS_MAYBE HAS_DOCTORE", ""},
        {variableKind, "GET RES_COIN", "GET"},
        {variableKind, "RAND 5 5", "RAND"},
        {variableKind, "RAND 5 1", ""},
        {variableKind, "GET", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind(c.txt), c.form) << c.txt;
    // One name per form: two forms of one name could not be told apart in the data.
    const std::vector<std::string>& forms = commandForms();
    EXPECT_EQ(std::set<std::string>(forms.begin(), forms.end()).size(), forms.size());
}
