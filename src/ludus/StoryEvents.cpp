/*
 * Shows the story pages that interrupt life in the school. setupStoryEvents copies a fixed table
 * of pages into the shared storyEvents and must run first, as updateStory does nothing until then.
 * updateStory looks for a due page at intervals and launches at most one, chosen by time played,
 * battles fought and bosses beaten. laucnhStoryEvent fills the form and moves the game to the
 * story state, which keeps updateStory idle until the school's state returns. Pages after the
 * ninth are not chosen by updateStory.
 */
#include "ludus/StoryEvents.h"

#include <iostream>

#include "shell/GameFlow.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

StoryEvents storyEvents;

namespace {

// A page is known by its position in the table below, and updateStory uses those positions as bare
// numbers. Inserting or moving an entry shifts the meaning of each number after it.
struct StoryPage {
    // -1 marks a page with no actor. updateStory does not read this field to wake an actor; it
    // names the actor itself in each branch.
    int actorId;
    // updateStory reads this for pages 0, 1 and 4, against ludusTime, and for page 8, whose 0 is
    // replaced when page 7 launches. For the other pages it plays no part in the choice.
    std::uint64_t triggerTime;
    const char* text;
};

// Too many entries would not compile, but too few would leave pages with a null text, so the table
// must grow together with MAX_STORY_EVENTS.
const StoryPage pages[MAX_STORY_EVENTS] = {
    {-1, 500,
     "The empire is tired. Its legions are stretched thin along every frontier, its coin is clipped and its "
     "emperors come and go like the seasons.\r\r"
     "Yet the people of Rome still crave blood and spectacle, and the Emperor has promised a year of games "
     "unlike any before. At its end the finest lanistae of every province will meet in Rome for the Final "
     "Championship.\r\r"
     "The next local games are scheduled soon and you aim to participate..."},
    {ACTOR_PLAYER, 2500,
     "Your father lies dying in the back room, coughing into a bloodied rag. The ludus he built with his own "
     "hands is a ruin: the walls are cracked, the larder is bare and most of his men have fled or been "
     "sold.\r\r"
     "\"It is yours now, daughter,\" he whispers. \"Everything that is left. Make them remember our "
     "name.\"\r\r"
     "You have a handful of coins, three tired gladiators and a year to set things right."},
    {ACTOR_LEGATE, 0,
     "A man in polished armour rides through your gate with an escort of hard-faced soldiers. He is the "
     "Legate, commander of the garrison and a lover of the games.\r\r"
     "\"My warriors grow soft in the barracks,\" he says. \"I will send them against your men when it "
     "pleases "
     "me. Keep me entertained and you will find me generous. Bore me, and you will find me otherwise.\""},
    {ACTOR_MAGISTRATE, 0,
     "Word of your first fight has reached the forum. The Magistrate arrives in a litter carried by four "
     "sweating slaves and looks your ludus over with open disdain.\r\r"
     "\"I keep a stable of slaves who fight for my amusement,\" he says. \"They are cheap and they die "
     "easily, but the crowd likes them. Win my favour and the city will smile on you.\""},
    {ACTOR_DOCTORE, 7500,
     "A grizzled old man limps into the yard and leans on his staff. You know him: he trained your father's "
     "men in better days.\r\r"
     "\"Your gladiators swing their swords like farmers swing hoes,\" he grunts. \"Feed me and give me a "
     "roof, and I will turn them into killers.\"\r\r"
     "The Doctore has joined your ludus."},
    {ACTOR_CITY, 0,
     "The city market is open to you. Merchants sell food, water and wine, and their prices rise and fall "
     "with the demands of the day.\r\r"
     "Craftsmen, healers and priests also look for work in the city. Hire them wisely: every one of them "
     "must be fed and paid."},
    {ACTOR_MAP, 0,
     "Your father calls you to his bed once more and unrolls a stained map.\r\r"
     "\"Across the provinces the regional champions hold their games. Each of them is a monster, and each "
     "is guarded by his own men. Only a lanista who has beaten three of them will be allowed into the Final "
     "Championship in Rome.\"\r\r"
     "The map of championship games now hangs in your ludus."},
    {ACTOR_DECK, 0,
     "Your first regional champion lies dead in the sand, and the priests say the gods have taken notice.\r\r"
     "Each victory may now earn you a blessing. Place the gods' favours on your men and buildings, and they "
     "will grow stronger than any mortal training could make them."},
    {-1, 0,
     "Your father died in the night, with your name on his lips. You bury him beside the gate of the ludus "
     "he loved.\r\r"
     "There is no time to mourn. The games will not wait for grief, and neither will the creditors.\r\r"
     "You have %DAYSLEFT% to restore the ludus to glory and prove your worth as the greatest VELMOR and "
     "LANISTA that Rome has ever seen."},
    {-1, 0,
     "Tomorrow the Grand Championship begins. Torches burn late in the yard as your men sharpen their blades "
     "and say their prayers.\r\r"
     "Whatever happens in the arena, this is the day your father dreamed of. Rest now, if you can."},
    {-1, 0,
     "You won the Grand Championship, but a rival lanista could not bear to see a woman take the laurels. "
     "In the night his men drag you from your bed.\r\r"
     "At dawn you wake in chains beneath the great arena, and the roar of the crowd shakes the dust from the "
     "ceiling. They have given you a sword.\r\r"
     "The gate rises. Fight for your life."},
    {-1, 0,
     "The crowd chants your name as you leave the arena. The ludus of your father stands again, stronger "
     "than ever.\r\r"
     "Rome will remember you."},
    {-1, 0,
     "Your champions have fallen and your ludus is finished. The creditors come for what is left, and you "
     "are sold to pay your father's debts.\r\r"
     "Some say you died in a nameless arena far from Rome. Nobody remembers where."},
    {-1, 0,
     "With only fifty days remaining until the Final Championships in Rome, you think it might be time to "
     "start "
     "challenging some Regional Champions.\r\rYou will need to defeat three Regional Champions in order to "
     "qualify for the final games."},
    {-1, 0,
     "You fall to your knees in the sand as the crowd roars for your death.\r\r"
     "But then the gates burst open: the men you once freed storm into the arena, swords drawn. They die for "
     "you one by one, and they buy you enough time to draw your last breath as a free woman.\r\r"
     "Your name lives on in their songs."},
    {-1, 0,
     "You fall to your knees in the sand, and the crowd roars for your death. No one comes for you.\r\r"
     "Had you been more sympathetic to the men who begged you for their freedom, perhaps someone would have "
     "come to your aid.\r\r"
     "The blade falls."},
    {-1, 0,
     "Since you have no gladiators to fight in the Final Championships, you are unable to attend.\r\r"
     "That's anti-climactic.\r\r"},
    {-1, 0,
     "Since you did not defeat enough Regional Champions, you are unable to attend the Final "
     "Championship.\r\r"
     "That's anti-climactic - what happened?\r\r"},
    {-1, 0,
     "The last of the Emperor's men lies still at your feet. The arena falls silent, then erupts.\r\r"
     "The Emperor rises from his seat and raises his thumb. You will live, and the ludus of your father "
     "will be the most famous in all of Rome.\r\r"
     "You have become the greatest lanista the empire has ever seen."},
};

// An id that is no actor's, or a slot that is empty, is passed over, so the page can still be
// shown without its actor.
void activateActor(int id) {
    if (isActorId(id) && actors[id]) actors[id]->activate();
}

float ledger(int slot) {
    return stats.slots[slot].value;
}

} // namespace

// Puts every page back to not launched, so it also serves to start the story afresh.
// tutorialActive begins as false, and until it is set elsewhere updateStory can bring only page 0.
void setupStoryEvents() {
    storyEvents.storyIndex = -1;
    storyEvents.nextStoryCheck = 0;
    storyEvents.legateArrived = false;
    storyEvents.tutorialActive = false;
    for (int i = 0; i < MAX_STORY_EVENTS; ++i) {
        StoryEvent& e = storyEvents.events[i];
        e.text = pages[i].text;
        e.launched = false;
        e.triggerTime = pages[i].triggerTime;
        e.actorId = pages[i].actorId;
    }
    storyEvents.setupDone = true;
}

void updateStory() {
    StoryEvents& s = storyEvents;
    // Limits the work to one look per 500 on the gameTime clock: a check at 1200 sets the next to
    // 1700, and the call at exactly 1700 goes ahead. The interval is not used up while another
    // screen is open, because the state is tested before the next time is set.
    if (!s.setupDone || gameFlow.state != GS_LUDUS || s.nextStoryCheck > gameFlow.gameTime) return;
    s.nextStoryCheck = static_cast<std::uint64_t>(gameFlow.gameTime) + 500;

    // Kept signed, and the trigger times are cast to match. In a comparison with an unsigned value
    // a negative time would turn into a huge one and make each page look due.
    const std::int64_t t = gameFlow.ludusTime;
    StoryEvent* e = s.events;
    // Page 0 is tested before tutorialActive and the time of day, so the opening comes even
    // without the tutorial and at any hour.
    if (t > static_cast<std::int64_t>(e[0].triggerTime) && !e[0].launched) {
        laucnhStoryEvent(0);
        return;
    }
    if (!s.tutorialActive) return;

    // Tutorial pages wait for the afternoon, so none interrupts a morning's work.
    if (!(ludus.msIntoDay > ludus.msPerDay / 2 && ludus.msIntoDay < ludus.msPerDay)) return;

    // Won and lost fights count alike, so the story moves on however the battles end.
    const float battles = ledger(STAT_VICTORIES) + ledger(STAT_LOSSES);
    // The order of the branches settles which page wins when several are due. At a time of 8000
    // with neither shown, page 4 comes before page 1, and page 1 follows at a later check. In each
    // branch with an actor, the actor is activated before the page that introduces it.
    if (t > static_cast<std::int64_t>(e[4].triggerTime) && !e[4].launched) {
        activateActor(ACTOR_DOCTORE);
        laucnhStoryEvent(4);
    } else if (t > static_cast<std::int64_t>(e[1].triggerTime) && !e[1].launched) {
        laucnhStoryEvent(1);
    } else if (battles >= 1 && !e[3].launched) {
        activateActor(ACTOR_MAGISTRATE);
        laucnhStoryEvent(3);
    } else if (battles >= 2 && !e[2].launched) {
        activateActor(ACTOR_LEGATE);
        laucnhStoryEvent(2);
        s.legateArrived = true;
    } else if (battles >= 3 && !e[6].launched) {
        activateActor(ACTOR_MAP);
        laucnhStoryEvent(6);
    } else if (ledger(STAT_TOTAL_BOSSES_BEATEN) >= 1) {
        // The launch test sits inside this branch, not in its condition, because the branch must
        // still be entered after page 7 for page 8 to follow.
        if (!e[7].launched) {
            activateActor(ACTOR_DECK);
            laucnhStoryEvent(7);
            // Without this, page 8's trigger of 0 would make it due at the very next check. The
            // wait runs on gameTime, not ludusTime: if page 7 launches at 40000, page 8 is due
            // once the clock has passed 42500, at the next check that falls in an afternoon.
            e[8].triggerTime = static_cast<std::uint64_t>(gameFlow.gameTime) + 2500;
        } else if (!e[8].launched && e[8].triggerTime < gameFlow.gameTime) {
            laucnhStoryEvent(8);
            // Page 8 ends the tutorial; from here on updateStory returns before it reaches any of
            // the pages above.
            s.tutorialActive = false;
        }
    }
}

void laucnhStoryEvent(int i) {
    if (i < 0 || i >= MAX_STORY_EVENTS) {
        std::cout << " coudl not laucnhStoryEvent( " << i << " ) because its out of bounds\n";
        return;
    }
    // The flag is set but not tested, so a direct call with the same index shows the page again.
    // Keeping a page to one showing is up to the caller.
    storyEvents.events[i].launched = true;
    std::cout << " laucnhStoryEvent( " << i << " )\n";

    Form& form = ui.forms[GS_STORY_EVENT];
    // The tutorial is offered on the opening page only, and only if it is not already switched on.
    // The button is set on each launch, so it does not linger from page 0 on later pages.
    const bool offerTutorial = i == 0 && !userState.runTutorial;
    form.setEnabledByKey(BTN_STORY_RUN_TUTORIAL, offerTutorial);
    form.setVisibleByKey(BTN_STORY_RUN_TUTORIAL, offerTutorial);
    // A stray click beside the form must not close a page before it has been read.
    form.closeOnOutsideClick = false;

    std::string text = storyEvents.events[i].text;
    // Works on a copy, so the stored page keeps its mark and a later showing gets a fresh count.
    // With 200 days left the mark becomes "200 days".
    util.replaceAll(text, "%DAYSLEFT%", std::to_string(ludus.daysUntilEnd) + " days");
    form.text = text;
    ui.showForm(GS_STORY_EVENT);
    soundManager.playTallyBoxHit();
    // Leaving GS_LUDUS is what stops updateStory from launching another page over this one.
    // storyIndex then holds the page shown last, or -1 if there has been none since setup.
    gameFlow.state = GS_STORY_EVENT;
    storyEvents.storyIndex = i;
}
