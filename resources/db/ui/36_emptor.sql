-- The Emptor: his tasks in a grid, dismissal and close at the bottom (game state 33).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (33, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Cheaper Upgrades', 85, 70, 310, 88, 325, 'Upgrades cost 15% less.', '', -1, 75, 0, 0, 0, 10); -- BTN_EMPTOR_REDUCE_UPGRADE_COST
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Better Rebates', 330, 70, 555, 88, 326, 'Downgrades refund more.', '', -1, 15, 0, 0, 0, 14); -- BTN_EMPTOR_DOWNGRADE_REBATE_INCREASE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Haggle: Food', 85, 94, 310, 112, 327, 'A coin buys more food.', '', -1, 35, 0, 0, 0, 15); -- BTN_EMPTOR_MARKET_FOOD_COST_REDUCED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Haggle: Wine', 330, 94, 555, 112, 328, 'A coin buys more wine.', '', -1, 55, 10, 0, 0, 15); -- BTN_EMPTOR_MARKET_WINE_COST_REDUCED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Haggle: Water', 85, 118, 310, 136, 329, 'A coin buys more water.', '', -1, 25, 10, 0, 0, 15); -- BTN_EMPTOR_MARKET_WATER_COST_REDUCED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Legate: Favour', 330, 118, 555, 136, 330, 'Weekly flattery of the Legate.', '', -1, 45, 10, 0, 0, 3); -- BTN_EMPTOR_MONETIZE_LEGATE_TEMP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Legate: Bribes', 85, 142, 310, 160, 331, 'Bribes to the Legate grow slower.', '', -1, 45, 10, 0, 0, 3); -- BTN_EMPTOR_MONETIZE_LEGATE_BRIBE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Legate: Slaves', 330, 142, 555, 160, 332, 'The Legate sells gladiators cheaper.', '', -1, 45, 10, 0, 0, 3); -- BTN_EMPTOR_MONETIZE_LEGATE_SLAVES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Dismiss', 85, 300, 185, 318, 323, 'Let the Emptor go.', '', -1, 0, 0, 0, 0, 0); -- BTN_EMPTOR_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (33, 'button', 'Close', 455, 300, 555, 318, 324, '', '', -1, 0, 0, 0, 0, 0); -- BTN_EMPTOR_CLOSE
