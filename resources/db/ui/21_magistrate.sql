-- The Magistrate: favour, bribes and dealings on the left, his market on the right (game state 13).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (13, '', 170, 40, 470, 320);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'label', 'Magistrate', 185, 72, 455, 84, 252, '', '', -1, 0, 0, 0, 0, 0); -- LBL_MAGISTRATE_NAME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'temperament', 'Favour', 235, 90, 447, 100, 155, 'How much the Magistrate favours your ludus.', '', -1, 0, 0, 0, 0, 0); -- FVR_MAGISTRATE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'label', 'DEALINGS', 185, 118, 315, 130, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'numberbox', '1', 185, 136, 225, 152, 225, 'Coin to offer.', '', -1, 0, 0, 0, 0, 0); -- NUMBOX_MAGISTRATE_BRIBE_COIN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'button', 'Bribe Coin', 230, 136, 315, 152, 108, 'A gift of coin. Enough of it raises his favour.', '', -1, 0, 0, 0, 0, 0); -- BTN_MAGISTRATE_BRIBE_COIN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'numberbox', '1', 185, 158, 225, 174, 226, 'Wine to offer.', '', -1, 0, 0, 0, 0, 0); -- NUMBOX_MAGISTRATE_BRIBE_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'button', 'Bribe Wine', 230, 158, 315, 174, 109, 'A gift of wine. Enough of it raises his favour.', '', -1, 0, 0, 0, 0, 0); -- BTN_MAGISTRATE_BRIBE_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'button', 'Exhibition', 185, 182, 315, 198, 224, 'He hosts an arena battle for your men.', '', -1, 0, 0, 0, 0, 0); -- BTN_MAGISTRATE_EXHIBITION
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'button', 'Patronage', 185, 204, 315, 220, 116, 'He adopts one of your gladiators and feeds him.', '', -1, 0, 0, 0, 0, 0); -- BTN_MAGISTRATE_PATRONAGE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'button', 'Arrange Marriage', 185, 226, 315, 242, 223, 'Marry your daughter into his house.', '', -1, 0, 0, 0, 0, 0); -- BTN_MAGISTRATE_ARRANGE_MARRIAGE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'button', 'Sell Secret', 185, 248, 315, 264, 251, 'Sell him the secret your agent found on his rival.', '', -1, 0, 0, 0, 0, 0); -- BTN_MAGISTRATE_SELL_SECRET
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'button', 'Blackmail', 185, 270, 315, 286, 222, 'Pays well, but he will not forget it.', '', -1, 0, 0, 0, 0, 0); -- BTN_MAGISTRATE_BLACKMAIL_SECRET
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'label', 'MARKET', 330, 118, 455, 130, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'button', 'Slaves', 330, 136, 455, 152, 110, 'Buy convicts from the city prisons.', '', -1, 0, 0, 0, 0, 0); -- BTN_MAGISTRATE_SLAVES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (13, 'button', 'Close', 375, 294, 455, 312, 229, '', '', -1, 0, 0, 0, 0, 0); -- BTN_MAGISTRATE_CLOSE
