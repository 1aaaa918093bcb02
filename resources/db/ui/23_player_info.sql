-- The lanista herself (game state 18).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (18, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (18, 'label', 'You own this ludus. Hire staff in the city, court the Legate and the Magistrate,', 85, 70, 555, 82, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (18, 'label', 'train your men and send them into the arena. The year ends with the Grand Championship.', 85, 86, 555, 98, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (18, 'label', 'Tip: drag a gladiator onto a training spot to put him to work.', 85, 120, 555, 132, 413, '', '', -1, 0, 0, 0, 0, 0); -- LBL_PLAYER_TIP_CONTENTS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (18, 'label', 'Click outside this window to close it.', 85, 300, 555, 312, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
