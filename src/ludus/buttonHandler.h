#pragma once

// Sends a clicked interface key to the handler of its screen.
void buttonHandler(int key);

// The battle set-up screen: OK starts the battle, Cancel declines the offer.
void buttonHandler_battleSetup(int key);
// Declining costs the host's goodwill, more for every decline still remembered.
void declineBattle();

// The main menu's, the options' and the in-game options' keys.
void buttonHandler_menu(int key);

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

// Rebuilds the battle set-up form from its gladiator lists after a gladiator
// was dropped from one list into another.
void updateBattleSetupForm();

// The gladiator screen and the appeal dialogue.
void buttonHandler_gladiator(int key);
// The armory: its tabs, the sale of a piece and closing.
void buttonHandler_armory(int key);
// Lists the school's own pieces of one kind (weapons with the nets).
void showArmoryCategory(int type);
// Shows the armory on its weapons.
void openArmory();
