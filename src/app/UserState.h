#pragma once

// The settings. Only the volumes are here so far; the rest of the settings
// file's fields join them.
class UserState {
public:
    virtual ~UserState() = default;

    float volMaster = 1.0f;
    float volWeapons = 1.0f;
    float effects_vol = 1.0f;
    float music_vol = 1.0f;
    float crowd_vol = 1.0f;
};

extern UserState userState;
