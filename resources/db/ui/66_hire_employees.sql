-- Hiring: the list of candidates on the left, the chosen one and the hire on the right (game state 28).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (28, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (28, 'button', 'Hire', 360, 235, 560, 253, 169, 'Hire the chosen man.', '', -1, 0, 0, 0, 0, 0); -- BTN_HIRE_EMPLOYEE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (28, 'button', 'Close', 480, 300, 560, 318, 170, '', '', -1, 0, 0, 0, 0, 0); -- BTN_CANCEL_HIRE_EMPLOYEE
