-- The battle offer: its terms in two columns above the two teams, the answers at the bottom (game state 20).
-- The rows start below the window's title; the description and the victory reward take two lines each.
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (20, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Host', 80, 60, 150, 72, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 60, 320, 72, 127, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_HOST
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Game', 80, 72, 150, 84, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 72, 320, 84, 128, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_GAME_TYPE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 84, 320, 108, 129, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_GAME_TYPE_DESC
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Obstacles', 80, 108, 150, 120, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 108, 320, 120, 195, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_OBSTACLES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Surrender', 80, 120, 150, 132, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 120, 320, 132, 193, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_SURRENDER_ALLOWED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Player pick', 80, 132, 150, 144, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 132, 320, 144, 194, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_PLAYER_PICK_ALLOWED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'temperament', '', 340, 56, 552, 66, 418, 'The host''s favour towards you.', '', -1, 0, 0, 0, 0, 0); -- BATTLE_CONFIG_HOST_TEMP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Victory', 330, 82, 380, 94, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 385, 82, 560, 106, 130, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_REWARD_VICTORY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Cost', 330, 106, 380, 118, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 385, 106, 560, 118, 200, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_PARTICIPATION_COST
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Pick Your Gladiators', 330, 120, 560, 146, 405, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_CONFIG_PICK_DUDES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'YOUR TEAM', 80, 146, 245, 158, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '0/1', 250, 146, 290, 158, 197, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'OPPONENTS', 350, 146, 560, 158, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'button', 'Pick Gladiators', 80, 264, 210, 282, 179, 'Choose who fights.', '', -1, 0, 0, 0, 0, 0); -- BTN_BAT_SET_PICK_GLAD
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'button', 'Decline', 360, 264, 450, 282, 124, 'The host will remember it.', '', -1, 0, 0, 0, 0, 0); -- BTN_BATTLE_SETUP_CANCEL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'button', 'Fight!', 460, 264, 560, 282, 123, 'Takes a day.', '', -1, 0, 0, 0, 0, 0); -- BTN_BATTLE_SETUP_OK
