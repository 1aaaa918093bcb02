-- The Bard: his tasks in a grid, dismissal and close at the bottom (game state 31).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (31, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (31, 'button', 'Singing Lessons', 85, 70, 310, 88, 343, 'Better morale.', '', -1, 3, 0, 0, 10, 5); -- BTN_BARD_SINGING_LESSONS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (31, 'button', 'Song of Juno', 330, 70, 555, 88, 344, 'Better morale.', '', -1, 6, 0, 0, 20, 3); -- BTN_BARD_SONG_OF_JUNO
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (31, 'button', 'Song of Minerva', 85, 94, 310, 112, 345, 'Faster defence training.', '', -1, 8, 0, 0, 20, 4); -- BTN_BARD_SONG_OF_MINERVA
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (31, 'button', 'Song of Venus', 330, 94, 555, 112, 346, 'Faster strength training.', '', -1, 5, 10, 0, 20, 5); -- BTN_BARD_SONG_OF_VENUS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (31, 'button', 'Song of Diana', 85, 118, 310, 136, 347, 'Faster weapon training.', '', -1, 11, 10, 0, 20, 6); -- BTN_BARD_SONG_OF_DIANA
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (31, 'button', 'Song of Vesta', 330, 118, 555, 136, 348, 'Faster agility training.', '', -1, 12, 10, 0, 20, 3); -- BTN_BARD_SONG_OF_VESTA
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (31, 'button', 'Song of Ceres', 85, 142, 310, 160, 349, 'Faster healing.', '', -1, 14, 10, 0, 20, 5); -- BTN_BARD_SONG_OF_CERES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (31, 'button', 'Dismiss', 85, 300, 185, 318, 341, 'Let the Bard go.', '', -1, 0, 0, 0, 0, 0); -- BTN_BARD_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (31, 'button', 'Close', 455, 300, 555, 318, 342, '', '', -1, 0, 0, 0, 0, 0); -- BTN_BARD_CLOSE
