#pragma once
#include <string>

// The player's settings.
class UserState {
  public:
    void init();
    void loadSettings();
    void saveSettings();
    // A chat channel name: 1 to 25 of a-z, 0-9 and _.
    static bool validChannel(const std::string& name);
    // Stores the channel when it is valid; otherwise the channel is cleared. Returns whether it was valid.
    bool setChannel(const std::string& name);
    // A channel as it is typed or stored, in the lower case the chat servers
    // keep: "MyChannel" is the channel "mychannel".
    static std::string channelName(const std::string& typed);

    bool followResize = false;
    bool fullscreen = false;
    bool twitchEnabled = false;
    bool replaysSupported = false;
    bool twitterReplaysEnabled = true;
    bool facebookReplaysEnabled = true;
    bool use_twitch_chat = true;
    bool use_twitch_chat_subs = false;
    bool use_twitch_chat_for_events = false;
    bool use_twitch_chat_for_cheering = false;
    float twitchDelay = 0.5f;
    float difficulty = 0.5f;
    bool runTutorial = false;
    bool useAimHelper = true;
    bool useTeamHelper = true;
    float volMaster = 1.0f;
    float volWeapons = 1.0f;
    float effects_vol = 1.0f;
    float music_vol = 1.0f;
    float crowd_vol = 1.0f;
    std::string botNick;
    std::string botToken;
    std::string botHost;
    std::string botPort;
    std::string twitch_channel;
    // Chat over TLS unless the credentials file turns it off (a local server).
    bool botTls = true;
};

extern UserState userState;
