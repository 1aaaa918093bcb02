-- A vendor of slaves: the list on the left, the chosen man and the purchase on the right (game state 27).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (27, '', 90, 30, 570, 330);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (27, 'button', 'Buy', 360, 235, 560, 253, 151, 'Buy the chosen man.', '', -1, 0, 0, 0, 0, 0); -- BTN_VENDOR_GLADIATOR_PURCHASE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (27, 'button', 'Close', 480, 300, 560, 318, 152, '', '', -1, 0, 0, 0, 0, 0); -- BTN_VENDOR_GLADIATOR_CANCEL
