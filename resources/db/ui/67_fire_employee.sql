-- Dismissal: the staff on the left, the chosen one and the dismissal on the right (game state 29).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (29, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (29, 'label', 'Your ludus has room for three employees.', 110, 55, 560, 67, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (29, 'button', 'Dismiss', 360, 235, 560, 253, 173, 'Let the chosen man go.', '', -1, 0, 0, 0, 0, 0); -- BTN_FIRE_EMPLOYEE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (29, 'button', 'Close', 480, 300, 560, 318, 174, '', '', -1, 0, 0, 0, 0, 0); -- BTN_CANCEL_FIRE_EMPLOYEE
