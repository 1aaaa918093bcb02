-- The city: the market buys and sells in two rows, pit fights and hiring below (game state 25).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (25, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'label', 'BUY', 238, 70, 403, 82, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'label', 'SELL', 238, 140, 403, 152, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'button', '', 238, 88, 283, 133, 262, 'Buy food for one coin.', '', -1, 0, 0, 0, 0, 0); -- BTN_MARKET_BUY_FOOD
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'button', '', 238, 158, 283, 203, 265, 'Sell food for one coin.', '', -1, 0, 0, 0, 0, 0); -- BTN_MARKET_SELL_FOOD
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'button', '', 298, 88, 343, 133, 263, 'Buy wine for one coin.', '', -1, 0, 0, 0, 0, 0); -- BTN_MARKET_BUY_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'button', '', 298, 158, 343, 203, 266, 'Sell wine for one coin.', '', -1, 0, 0, 0, 0, 0); -- BTN_MARKET_SELL_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'button', '', 358, 88, 403, 133, 264, 'Buy water for one coin.', '', -1, 0, 0, 0, 0, 0); -- BTN_MARKET_BUY_WATER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'button', '', 358, 158, 403, 203, 267, 'Sell water for one coin.', '', -1, 0, 0, 0, 0, 0); -- BTN_MARKET_SELL_WATER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'button', 'Pit Fight', 225, 225, 415, 243, 165, 'Send your men into the city pit.', '', -1, 0, 0, 0, 0, 0); -- BTN_CITY_PIT_FIGHT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'button', 'Hire Employees', 225, 249, 415, 267, 166, 'Staff looking for work.', '', -1, 0, 0, 0, 0, 0); -- BTN_CITY_HIRE_EMPLOYEES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (25, 'button', 'Close', 335, 284, 415, 302, 175, '', '', -1, 0, 0, 0, 0, 0); -- BTN_CITY_CLOSE
