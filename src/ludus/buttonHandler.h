#pragma once

// Sends a clicked interface key to the handler of its screen.
void buttonHandler(int key);

// Offered every key first, before the screens' handlers. The screens' layout
// lives in the interface database and the game has no layout editor, so no
// key is this handler's own and every key passes on unchanged.
void buttonHandler_edit(int key);

// The keys of no single screen, offered last: the equipment viewer, the
// vendors, the battle set-up screen, the story page and the bot's reconnect.
void buttonHandler_core(int key);
// Called with every key once all handlers have had it; tests watch the dispatch here.
extern void (*keyDispatchObserver)(int key);
// Declining costs the host's goodwill, more for every decline still remembered.
void declineBattle();
// The vendor screens: one kind of equipment for sale, or one owner's gladiators.
void openVendorInventory(int equipmentType);
void openVendorGladiators(int owner);
// Enables Fight! once a gladiator is chosen and the battle music plays; true when it did.
bool refreshBattleSetupControls();

// The main menu's, the options' and the in-game options' keys.
void buttonHandler_menu(int key);
// Builds a new game behind the loading screen; false (back at the menu) when it cannot load.
bool startNewGame();
// The game folder holds the soundtrack folder the Soundtrack button opens.
bool soundtrackFolderExists();
// The menu's Feedback and Soundtrack buttons say so in their tooltips when
// what they would open is not there. After the forms and the links are loaded.
void setMenuLinkTooltips();

// The employees' screens: close, dismiss, and hand a task to the employee.
void buttonHandler_architect(int key);
void buttonHandler_medicus(int key);
void buttonHandler_doctore(int key);
void buttonHandler_agent(int key);
void buttonHandler_vintner(int key);
void buttonHandler_sacerdos(int key);
void buttonHandler_emptor(int key);
void buttonHandler_educator(int key);
void buttonHandler_bard(int key);
void buttonHandler_haruspex(int key);
void buttonHandler_faber(int key);
void buttonHandler_agricultor(int key);
// Grey out one screen's whole row of tasks.
void disableArchitectButtons();
void disableMedicusButtons();
void disableDoctoreTrainingButtons();
void disableAgentButtons();
void disableVintnerButtons();
void disableSacerdosButtons();
void disableEmptorButtons();
void disableEducatorButtons();
void disableBardButtons();
void disableHaruspexButtons();
void disableFaberButtons();
void disableAgricultorButtons();

// Rebuilds the battle set-up form from the chosen gladiators, after a pick or a drop.
void updateBattleSetupForm();

// The city: its market, pit fight, hiring and dismissal.
void buttonHandler_city(int key);
// The market's end of day: restock, the day's demand, and the rates it leaves.
void marketDay();
// Writes the rates and stocks into the six market buttons.
void refreshMarketButtons();
// Fills the dismissal list with the current employees.
void prepareFireEmployeeForm();

// The officials' screens.
void buttonHandler_legate(int key);
void buttonHandler_magistrate(int key);
void refreshLegateForm();
void refreshMagistrateForm();
void disableLegateButtons();
void disableMagistrateButtons();

// The map of championship games: places open, locked or won, and the click on one.
void updateMapLocations();
void buttonHandler_map(int key);

// The gladiator screen and the appeal dialogue.
void buttonHandler_gladiator(int key);
// The armory: its tabs, the sale of a piece and closing.
void buttonHandler_armory(int key);
// Lists the school's own pieces of one kind (weapons with the nets).
void showArmoryCategory(int type);
// Shows the armory on its weapons.
void openArmory();
