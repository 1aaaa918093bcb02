-- The Haruspex: his tasks in a grid, dismissal and close at the bottom (game state 36).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (36, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (36, 'button', 'Favour: Magistrate', 85, 70, 310, 88, 306, 'The gods incline the Magistrate to you.', '', -1, 0, 0, 0, 0, 1); -- BTN_HARUSPEX_SACRIFICE_MAG_TEMP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (36, 'button', 'Ill Upon Magistrate', 330, 70, 555, 88, 307, 'The gods strike the Magistrate down.', '', -1, 0, 0, 0, 0, 1); -- BTN_HARUSPEX_SACRIFICE_MAG_DEATH
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (36, 'button', 'Favour: Legate', 85, 94, 310, 112, 308, 'The gods incline the Legate to you.', '', -1, 0, 0, 0, 0, 1); -- BTN_HARUSPEX_SACRIFICE_LEG_TEMP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (36, 'button', 'Ill Upon Legate', 330, 94, 555, 112, 309, 'The gods strike the Legate down.', '', -1, 0, 0, 0, 0, 1); -- BTN_HARUSPEX_SACRIFICE_LEG_DEATH
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (36, 'button', 'Curse: Health', 85, 118, 310, 136, 310, 'Opponents enter the arena weaker.', '', -1, 0, 0, 0, 0, 1); -- BTN_HARUSPEX_OPPONENT_HP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (36, 'button', 'Curse: Skill', 330, 118, 555, 136, 311, 'Opponents fight worse.', '', -1, 0, 0, 0, 0, 1); -- BTN_HARUSPEX_OPPONENT_AI
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (36, 'button', 'Curse: Blessings', 85, 142, 310, 160, 312, 'Opponents lose the blessings of Jupiter.', '', -1, 0, 0, 0, 0, 1); -- BTN_HARUSPEX_OPPONENT_BLESSINGS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (36, 'button', 'Dismiss', 85, 300, 185, 318, 305, 'Let the Haruspex go.', '', -1, 0, 0, 0, 0, 0); -- BTN_HARUSPEX_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (36, 'button', 'Close', 455, 300, 555, 318, 304, '', '', -1, 0, 0, 0, 0, 0); -- BTN_HARUSPEX_CLOSE
