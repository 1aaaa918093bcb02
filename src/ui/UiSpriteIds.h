#pragma once

// Ids of the interface sprites the widgets draw, positions in uiSpriteNames.
constexpr int UISPR_CHECKBOX_CHECKED = 0;
constexpr int UISPR_CHECKBOX_UNCHECKED = 1;
constexpr int UISPR_NUMBOX_SCROLL = 2;
constexpr int UISPR_H_SLIDER_KNOB = 3;
constexpr int UISPR_COIN = 4;
constexpr int UISPR_JOYSTICK = 9;
constexpr int UISPR_CHEVRON = 34;
constexpr int UISPR_PATRON = 35;
constexpr int UISPR_PRIVATE_ROOM = 36;
constexpr int UISPR_SCROLLUP = 86;
constexpr int UISPR_SCROLLDOWN = 87;
