#pragma once

// The main menu's kept year: Continue and what the year holds beside it, the
// line that says why a kept year cannot be continued, and New Game's question
// before it ends a kept year. Read again each time the menu is shown.
void showSavedYear();
// The click sink of every button: the kept year's keys here, the rest to the
// screens' handlers.
void gameButton(int key);
// Opens the kept year the menu offers; back at the menu with a line on failure.
void continueYear();
