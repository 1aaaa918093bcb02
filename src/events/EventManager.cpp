/*
 * Keeps a shuffled list of main event ids, loads them one after another through mainEvent, and
 * moves the game between the loading, event and ludus states. A loaded event is shown in
 * ui.eventBox, and a chat vote opens beside it when chat voting is on. Once mainEvent resolves a
 * choice it calls showOutcome and closeVote; ackOutcome then runs the outcome's commands and
 * either stays on a further event or ends the whole thing. loadEventIDs has to run before
 * loadRandomEvent, which otherwise finds an empty list and does nothing but log.
 */
#include "events/EventManager.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/UserState.h"
#include "audio/SoundManager.h"
#include "online/IrcBot.h"
#include "platform/Random.h"
#include "ui/StatusWidget.h"
#include "ui/UI.h"

EventManager eventManager;

namespace {

// Chat commands that take votes; a sixth option is announced but takes none.
constexpr int VOTE_COMMANDS = 5;

// A box still fading out from its last showing would refuse the new text and
// show the old one: it is taken down at once instead.
void readyBox(InfoBox& box) {
    if (!box.fadingOut) return;
    box.fadingOut = false;
    box.visible = false;
}

// A box that is not up is left alone: hiding it would leave it fading out
// for good, and a box fading out takes no new text.
void takeDown(InfoBox& box) {
    if (box.visible) box.hide();
}

// Needs the user's Twitch switch, a live bot connection and the chat-events setting together; both
// opening and closing a vote ask here.
bool chatVoting() {
    return userState.twitchEnabled && bot.connected && userState.use_twitch_chat_for_events;
}

} // namespace

int voteWindowMs(float delay) {
    // Clamped first, then blended between 20 and 120 seconds: 0 gives 20000 ms, 0.5 gives 70000
    // ms, and 3 counts as 1 and gives 120000 ms.
    const float d = std::clamp(delay, 0.0f, 1.0f);
    return static_cast<int>((1.0f - d) * 20000.0f + d * 120000.0f);
}

std::string voteAnnouncement(int optionCount) {
    // Starts at two options because a vote on fewer is not opened. Four options give "VOTING OPEN
    // - !1, !2, !3, !4 ?", and the list stops at !6 however many there are.
    std::string text = "VOTING OPEN - !1, !2";
    for (int n = 3; n <= 6; ++n)
        if (optionCount >= n) text += ", !" + std::to_string(n);
    text += " ?";
    return text;
}

int EventManager::sqlCallback(void* owner, int argc, char** argv, char** columns) {
    return static_cast<EventManager*>(owner)->callback(argc, argv, columns);
}

// Takes one id per row. Each path returns 0, since a nonzero result would make runEventQuery stop
// reading rows.
int EventManager::callback(int argc, char** argv, char** /*columns*/) {
    if (sqlCallbackType != CB_EVENT_IDS) {
        std::cout << "ERROR: EventManager::callback -- sqlCallbackType=" << sqlCallbackType
                  << "  was expecting: CB_EVENT_IDS (" << CB_EVENT_IDS << ")\n";
        return 0;
    }
    if (argc < 1 || !argv || !argv[0]) {
        std::cout << "ERROR: EventManager::callback -- argv was null? \n";
        return 0;
    }
    AvailableEventIDs.push_back(std::atoi(argv[0]));
    return 0;
}

void EventManager::loadEventIDs() {
    AvailableEventIDs.clear();
    eventIndex = 0;
    // Set before the query, because callback rejects rows under any other type.
    sqlCallbackType = CB_EVENT_IDS;
    std::string error;
    if (!runEventQuery("SELECT id FROM mainevent WHERE finished=1 AND tested=1", 0,
                       &EventManager::sqlCallback, this, error)) {
        std::cout << "SQL error: " << error << "\n";
        return;
    }
    // Shuffled with the game's own generator, so a seeded game repeats its order.
    for (std::size_t i = AvailableEventIDs.size(); i > 1; --i) {
        // Each slot from the last down swaps with itself or an earlier one: with three ids, i=3
        // picks j from 0 to 2, then i=2 picks from 0 to 1.
        const std::size_t j = static_cast<std::size_t>(gameRand()) % i;
        std::swap(AvailableEventIDs[i - 1], AvailableEventIDs[j]);
    }
    std::cout << "EventManager::loadEventIDs() DONE -- AvialableEventIDs: " << AvailableEventIDs.size()
              << "\n";
}

// Takes the next id of the shuffled list, so the randomness comes from loadEventIDs and no id
// repeats until the list has been walked.
void EventManager::loadRandomEvent() {
    const int size = static_cast<int>(AvailableEventIDs.size());
    if (size <= 0) {
        std::cout << "ERROR:  EventManager::loadRandomEvent() -- AvailableEventIDs.size() <=0\n";
        return;
    }
    if (eventIndex < 0 || eventIndex >= size) {
        std::cout << "ERROR:  EventManager::loadRandomEvent() -- index out of bounds - eventIndex="
                  << eventIndex << "  AvailableEventIDs.size()=" << size << "\n";
        return;
    }
    loadEvent(AvailableEventIDs[eventIndex]);
    // Advances even when loadEvent failed, so an event whose requirements are not met does not
    // hold up the ones behind it.
    ++eventIndex;
    if (eventIndex >= size) {
        std::cout << "ERROR:  eventIndex is out of bounds -- eventIndex=" << eventIndex
                  << "  AvailableEventIDs.size()=" << size << "\n";
        std::cout << "setting eventIndex = 0.\n";
        // After the last id the same order starts again: three ids run 0, 1, 2, 0. The reset comes
        // before the final log line, which uses eventIndex as a subscript.
        eventIndex = 0;
    }
    std::cout << "EventManager::loadRandomEvent() done - AvailableEventIDs[eventIndex]="
              << AvailableEventIDs[eventIndex] << "   AvialableEventIDs: " << size
              << "   eventIndex=" << eventIndex << " (just incremented)\n";
}

void EventManager::loadEvent(int mainEventId) {
    gameFlow.state = GS_EVENT_LOADING;
    // load gives back the id on success and -1 on failure, so only ids from 1 up count as loaded.
    if (mainEvent.load(mainEventId) < 1) {
        std::cout << "Loading event failed: rowid=" << mainEventId << "\n";
        gameFlow.state = GS_LUDUS;
        return;
    }
    std::cout << "Loading event success: rowid=" << mainEventId << " \n";
    displayCurrentEvent();
    gameFlow.state = GS_EVENT;
}

void EventManager::displayCurrentEvent() {
    eventClass* event = mainEvent.shownEvent();
    if (!mainEvent.eventActive || !event) return;
    // Needed when a SUBEVENT follows an outcome: showOutcome has just hidden this box, and it may
    // still be fading.
    readyBox(ui.eventBox);
    ui.eventBox.setupEvent(event);
    ui.eventBox.show();
    mainEvent.optionsShown = true;
    soundManager.playTallyBoxHit();
    std::cout << "EventManager::displayCurrentEvent() done\n";

    // Counted from the box after setupEvent has filled it, so the vote covers what the box lists.
    // A single option leaves nothing to vote on.
    const int listed = static_cast<int>(ui.eventBox.options.size());
    if (!chatVoting() || listed < 2) return;
    const std::string text = voteAnnouncement(listed);
    twitchWidget.text = text;
    twitchWidget.timerStart = gameFlow.gameTime;
    twitchWidget.progressMax = voteWindowMs(userState.twitchDelay);
    twitchWidget.progress = 1;
    twitchWidget.timerRunning = true;
    twitchWidget.show();
    for (int n = 1; n <= std::min(listed, VOTE_COMMANDS); ++n)
        bot.openTrigger("!" + std::to_string(n));
    // Each viewer may vote once in this window.
    bot.votes.clear();
    bot.sendAction(text);
}

void EventManager::closeVote() {
    // The visible widget is the sign that a vote is open, so calling this with no vote running
    // does nothing.
    if (!chatVoting() || !twitchWidget.visible) return;
    if (bot.connected) bot.sendAction(" Voting closed.");
    // Closes the full set of vote commands without tracking how many displayCurrentEvent opened.
    for (int n = 1; n <= VOTE_COMMANDS; ++n)
        bot.closeTrigger("!" + std::to_string(n));
    bot.votes.clear();
    twitchWidget.setText("");
    twitchWidget.text.clear();
    twitchWidget.hide();
}

void EventManager::showOutcome(const std::string& text) {
    takeDown(ui.eventBox);
    readyBox(ui.infoBox);
    ui.infoBox.setupCentred(text);
    ui.infoBox.show();
}

void EventManager::ackOutcome() {
    std::cout << "EventManager::ackOutcome() - acknowledge and apply outcome\n";
    // Must come before displayingOutcome is cleared, since runOutcomeCommands does nothing without
    // it.
    mainEvent.runOutcomeCommands();
    takeDown(ui.infoBox);
    std::cout << "mainEvent.displayingOutcome = " << (mainEvent.displayingOutcome ? 1 : 0) << "\n";
    // resolveOption cleared eventActive, so finding it set here means goToEvent ran in between.
    if (mainEvent.loaded && mainEvent.eventActive) {
        // A SUBEVENT command put another event of this main event on screen.
        mainEvent.displayingOutcome = false;
        mainEvent.currentOutcome = nullptr;
        gameFlow.state = GS_EVENT;
        return;
    }
    endEvent();
}

void EventManager::endEvent() {
    takeDown(ui.eventBox);
    mainEvent.cleanup();
    gameFlow.state = GS_LUDUS;
}

void EventManager::goToEvent(int eventId) {
    if (!mainEvent.loaded || mainEvent.events.empty()) return;
    // currentEvent holds a position, not an id: with events 10, 14 and 20, going to 14 stores 1.
    // An unknown id leaves the current event as it was.
    int position = 0;
    for (eventClass& event : mainEvent.events) {
        if (event.id != eventId) {
            ++position;
            continue;
        }
        std::cout << "going to event: " << event.desc << "\n";
        mainEvent.currentEvent = position;
        mainEvent.eventActive = true;
        displayCurrentEvent();
        return;
    }
}
