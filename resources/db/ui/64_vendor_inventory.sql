-- A vendor of gear: the list on the left, the chosen piece and the purchase on the right (game state 26).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (26, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (26, 'button', 'Buy', 410, 235, 560, 253, 113, 'Buy the chosen piece.', '', -1, 0, 0, 0, 0, 0); -- BTN_VENDOR_PURCHASE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (26, 'button', 'Close', 480, 300, 560, 318, 114, '', '', -1, 0, 0, 0, 0, 0); -- BTN_VENDOR_CANCEL
