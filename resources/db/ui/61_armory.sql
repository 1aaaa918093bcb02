-- The armory: kinds of gear as tabs above the list, the chosen piece and its sale on the right (game state 23).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (23, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (23, 'button', 'Weapons', 80, 58, 130, 74, 157, '', '', -1, 0, 0, 0, 0, 0); -- TAB_ARMORY_WEAPONS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (23, 'button', 'Shields', 134, 58, 184, 74, 158, '', '', -1, 0, 0, 0, 0, 0); -- TAB_ARMORY_SHIELDS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (23, 'button', 'Helmets', 188, 58, 238, 74, 159, '', '', -1, 0, 0, 0, 0, 0); -- TAB_ARMORY_HELMETS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (23, 'button', 'Armour', 242, 58, 292, 74, 160, '', '', -1, 0, 0, 0, 0, 0); -- TAB_ARMORY_ARMOUR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (23, 'button', 'Greaves', 296, 58, 346, 74, 203, '', '', -1, 0, 0, 0, 0, 0); -- TAB_ARMORY_GREAVES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (23, 'button', 'Arms', 350, 58, 400, 74, 204, '', '', -1, 0, 0, 0, 0, 0); -- TAB_ARMORY_ARMS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (23, 'button', 'Sell', 410, 175, 560, 193, 163, 'Sell the chosen piece.', '', -1, 0, 0, 0, 0, 0); -- BTN_ARMORY_SELL_ITEM
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (23, 'button', 'Close', 480, 310, 560, 328, 156, '', '', -1, 0, 0, 0, 0, 0); -- BTN_ARMOURY_CLOSE
