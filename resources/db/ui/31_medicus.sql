-- The Medicus: his tasks in a grid, dismissal and close at the bottom (game state 16).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (16, '', 120, 40, 520, 320);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (16, 'button', 'Antibiotics', 135, 80, 310, 98, 233, 'Heals faster.', '', -1, 15, 0, 0, 0, 6); -- BTN_MEDICUS_ANTIBIOTICS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (16, 'button', 'Anesthetics', 330, 80, 505, 98, 234, 'Heals faster.', '', -1, 20, 10, 0, 0, 15); -- BTN_MEDICUS_ANESTHESIA
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (16, 'button', 'Antiseptics', 135, 104, 310, 122, 235, 'Heals faster.', '', -1, 25, 0, 0, 0, 18); -- BTN_MEDICUS_ANTISEPTICS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (16, 'button', 'Painkillers', 330, 104, 505, 122, 236, 'Heals faster.', '', -1, 40, 10, 0, 0, 15); -- BTN_MEDICUS_PAINKILLERS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (16, 'button', 'Handwashing', 135, 128, 310, 146, 237, 'Heals faster.', '', -1, 15, 0, 0, 0, 9); -- BTN_MEDICUS_HANDWASHING
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (16, 'checkbox', 'Heal the wounded by himself', 135, 264, 320, 278, 230, 'The Medicus tends hurt gladiators without being asked.', '', -1, 0, 0, 0, 0, 0); -- CHECK_MEDICUS_AUTOHEAL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (16, 'button', 'Dismiss', 135, 290, 235, 308, 232, 'Let the Medicus go.', '', -1, 0, 0, 0, 0, 0); -- BTN_MEDICUS_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (16, 'button', 'Close', 405, 290, 505, 308, 231, '', '', -1, 0, 0, 0, 0, 0); -- BTN_MEDICUS_CLOSE
