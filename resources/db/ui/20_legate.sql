-- The Legate: favour, bribes and dealings on the left, his market on the right (game state 12).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (12, '', 170, 40, 470, 320);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'label', 'Legate', 185, 72, 455, 84, 15, '', '', -1, 0, 0, 0, 0, 0); -- LABEL_LEGATE_NAME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'temperament', 'Favour', 185, 90, 455, 100, 14, 'How much the Legate favours your ludus.', '', -1, 0, 0, 0, 0, 0); -- FVR_LEGATE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'label', 'DEALINGS', 185, 108, 315, 120, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'numberbox', '1', 185, 126, 225, 142, 227, 'Coin to offer.', '', -1, 0, 0, 0, 0, 0); -- NUMBOX_LEGATE_BRIBE_COIN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Bribe Coin', 230, 126, 315, 142, 1, 'A gift of coin. Enough of it raises his favour.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_BRIBE_COIN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'numberbox', '1', 185, 148, 225, 164, 228, 'Wine to offer.', '', -1, 0, 0, 0, 0, 0); -- NUMBOX_LEGATE_BRIBE_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Bribe Wine', 230, 148, 315, 164, 2, 'A gift of wine. Enough of it raises his favour.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_BRIBE_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Exhibition', 185, 172, 315, 188, 3, 'He hosts an arena battle for your men.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_EXHIBITION
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Patronage', 185, 194, 315, 210, 5, 'He adopts one of your gladiators and feeds him.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_PATRONAGE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Arrange Marriage', 185, 216, 315, 232, 4, 'Marry your daughter into his house.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_ARRANGE_MARRIAGE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Sell Secret', 185, 238, 315, 254, 6, 'Sell him the secret your agent found on his rival.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_SELL_SECRET
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Blackmail', 185, 260, 315, 276, 7, 'Pays well, but he will not forget it.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_BLACKMAIL_SECRET
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'label', 'MARKET', 330, 108, 455, 120, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Weapons', 330, 126, 455, 142, 105, 'Buy weapons from the legion stores.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_WEAPONS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Armour', 330, 148, 455, 164, 106, 'Buy armour from the legion stores.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_ARMOUR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Shields', 330, 170, 455, 186, 115, 'Buy shields from the legion stores.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_SHIELD
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Slaves', 330, 192, 455, 208, 107, 'Buy captives of war.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_SLAVES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Close', 375, 294, 455, 312, 24, '', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_CLOSE
