-- The Figulus: a word on his trade (game state 35).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (35, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (35, 'label', 'Stronger casks: less food, wine and water is lost on the road.', 85, 80, 555, 92, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (35, 'label', 'Click outside this window to close it.', 85, 300, 555, 312, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
