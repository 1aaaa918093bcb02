-- The Vintner: his tasks in a grid, dismissal and close at the bottom (game state 41).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (41, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (41, 'button', 'Quality Casks', 85, 70, 310, 88, 287, '+4 wine a day.', '', -1, 15, 0, 0, 10, 11); -- BTN_VINTNER_QUALITY_CASK
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (41, 'button', 'Large Casks', 330, 70, 555, 88, 288, '+4 wine a day.', '', -1, 12, 0, 0, 20, 11); -- BTN_VINTNER_LARGE_CASK
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (41, 'button', 'Magistrate: Favour', 85, 94, 310, 112, 289, 'Weekly flattery of the Magistrate.', '', -1, 45, 0, 0, 20, 1); -- BTN_VINTNER_MONETIZE_MAGISTRATE_TEMP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (41, 'button', 'Magistrate: Bribes', 330, 94, 555, 112, 290, 'Bribes to the Magistrate grow slower.', '', -1, 45, 10, 0, 20, 1); -- BTN_VINTNER_MONETIZE_MAGISTRATE_BRIBE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (41, 'button', 'Magistrate: Slaves', 85, 118, 310, 136, 291, 'The Magistrate sells gladiators cheaper.', '', -1, 45, 10, 0, 20, 1); -- BTN_VINTNER_MONETIZE_MAGISTRATE_SLAVES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (41, 'button', 'Viticulture', 330, 118, 555, 136, 292, '+4 wine a day.', '', -1, 19, 10, 0, 20, 21); -- BTN_VINTNER_VITICULTURE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (41, 'button', 'Dismiss', 85, 300, 185, 318, 294, 'Let the Vintner go.', '', -1, 0, 0, 0, 0, 0); -- BTN_VINTNER_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (41, 'button', 'Close', 455, 300, 555, 318, 293, '', '', -1, 0, 0, 0, 0, 0); -- BTN_VINTNER_CLOSE
