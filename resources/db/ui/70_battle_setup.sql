-- The battle offer: its terms in two columns above the two teams, the answers at the bottom (game state 20).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (20, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Host', 80, 50, 150, 62, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 50, 310, 62, 127, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_HOST
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Game', 80, 63, 150, 75, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 63, 310, 75, 128, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_GAME_TYPE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 76, 310, 88, 129, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_GAME_TYPE_DESC
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Obstacles', 80, 89, 150, 101, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 89, 310, 101, 195, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_OBSTACLES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Surrender', 80, 102, 150, 114, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 102, 310, 114, 193, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_SURRENDER_ALLOWED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Player pick', 80, 115, 150, 127, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 155, 115, 310, 127, 194, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_PLAYER_PICK_ALLOWED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'temperament', '', 340, 53, 552, 63, 418, 'The host''s favour towards you.', '', -1, 0, 0, 0, 0, 0); -- BATTLE_CONFIG_HOST_TEMP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Victory', 330, 82, 380, 94, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 385, 82, 560, 94, 130, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_REWARD_VICTORY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Cost', 330, 100, 380, 112, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', '', 385, 100, 560, 112, 200, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_PARTICIPATION_COST
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (20, 'label', 'Pick Your Gladiators', 80, 131, 560, 143, 405, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_CONFIG_PICK_DUDES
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
