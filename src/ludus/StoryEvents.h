#pragma once
#include <cstdint>
#include <string>

constexpr int MAX_STORY_EVENTS = 19;

// One narrative page of the year.
struct StoryEvent {
    std::string text;
    std::uint64_t triggerTime = 0;
    bool launched = false;
    // The actor the page introduces, -1 none; shown beside the page.
    int actorId = -1;
};

// The year's story pages and the director's bookkeeping.
class StoryEvents {
  public:
    bool setupDone = false;
    std::uint64_t nextStoryCheck = 0;
    StoryEvent events[MAX_STORY_EVENTS];
    int storyIndex = -1;
    bool legateArrived = false;
    bool tutorialActive = false;
};

// Fills the pages and clears every flag; at each new game.
void setupStoryEvents();
// The story director: opens the opening page and the tutorial pages when due.
void updateStory();
// Shows page i on the story form.
void laucnhStoryEvent(int i);

extern StoryEvents storyEvents;
