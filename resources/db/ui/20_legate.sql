-- The Legate: favour, bribes and dealings on the left, his market on the right (game state 12).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (12, '', 170, 40, 470, 320);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'label', 'Legate', 185, 72, 455, 84, 15, '', '', -1, 0, 0, 0, 0, 0); -- LABEL_LEGATE_NAME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'temperament', 'Favour', 235, 90, 447, 100, 14, 'How much the Legate favours your ludus.', '', -1, 0, 0, 0, 0, 0); -- FVR_LEGATE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'label', 'DEALINGS', 185, 118, 315, 130, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'numberbox', '1', 185, 136, 225, 152, 227, 'Coin to offer.', '', -1, 0, 0, 0, 0, 0); -- NUMBOX_LEGATE_BRIBE_COIN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Bribe Coin', 230, 136, 315, 152, 1, 'A gift of coin. Enough of it raises his favour.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_BRIBE_COIN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'numberbox', '1', 185, 158, 225, 174, 228, 'Wine to offer.', '', -1, 0, 0, 0, 0, 0); -- NUMBOX_LEGATE_BRIBE_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Bribe Wine', 230, 158, 315, 174, 2, 'A gift of wine. Enough of it raises his favour.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_BRIBE_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Exhibition', 185, 182, 315, 198, 3, 'He hosts an arena battle for your men.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_EXHIBITION
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Patronage', 185, 204, 315, 220, 5, 'He adopts one of your gladiators and feeds him.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_PATRONAGE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Arrange Marriage', 185, 226, 315, 242, 4, 'Marry your daughter into his house.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_ARRANGE_MARRIAGE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Sell Secret', 185, 248, 315, 264, 6, 'Sell him the secret your agent found on his rival.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_SELL_SECRET
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Blackmail', 185, 270, 315, 286, 7, 'Pays well, but he will not forget it.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_BLACKMAIL_SECRET
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'label', 'MARKET', 330, 118, 455, 130, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Weapons', 330, 136, 455, 152, 105, 'Buy weapons from the legion stores.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_WEAPONS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Armour', 330, 158, 455, 174, 106, 'Buy armour from the legion stores.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_ARMOUR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Shields', 330, 180, 455, 196, 115, 'Buy shields from the legion stores.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_SHIELD
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Slaves', 330, 202, 455, 218, 107, 'Buy captives of war.', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_SLAVES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (12, 'button', 'Close', 375, 294, 455, 312, 24, '', '', -1, 0, 0, 0, 0, 0); -- BTN_LEGATE_CLOSE
