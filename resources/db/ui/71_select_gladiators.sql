-- Choosing the team: the school on the left, the team on the right (game state 42).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (42, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (42, 'label', 'YOUR GLADIATORS (click to add)', 80, 62, 290, 74, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (42, 'label', 'TEAM (click to remove)', 330, 62, 520, 74, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (42, 'label', '0/1', 525, 62, 560, 74, 197, '', '', -1, 0, 0, 0, 0, 0); -- LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (42, 'button', 'Done', 460, 306, 560, 324, 180, '', '', -1, 0, 0, 0, 0, 0); -- BTN_BAT_SET_PICK_GLAD_ACCEPT
