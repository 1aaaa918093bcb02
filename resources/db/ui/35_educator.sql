-- The Educator: his tasks in a grid, dismissal and close at the bottom (game state 32).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (32, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (32, 'button', 'Philosophy', 85, 70, 310, 88, 335, 'Calmer minds.', '', -1, 12, 0, 0, 10, 5); -- BTN_EDUCATOR_PHILOSOPHY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (32, 'button', 'Focus', 330, 70, 555, 88, 336, 'Faster training.', '', -1, 13, 0, 0, 20, 4); -- BTN_EDUCATOR_FOCUS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (32, 'button', 'Anatomy', 85, 94, 310, 112, 337, 'Deadlier strikes.', '', -1, 12, 0, 0, 20, 5); -- BTN_EDUCATOR_ANATOMY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (32, 'button', 'Dioscorides', 330, 94, 555, 112, 338, 'Faster healing.', '', -1, 11, 10, 0, 20, 6); -- BTN_EDUCATOR_DIOSCORIDES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (32, 'button', 'Galen', 85, 118, 310, 136, 339, 'More stamina.', '', -1, 14, 10, 0, 20, 4); -- BTN_EDUCATOR_GALEN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (32, 'button', 'Psychology', 330, 118, 555, 136, 340, 'Opponents yield sooner.', '', -1, 11, 10, 0, 20, 5); -- BTN_EDUCATOR_PSYCHOLOGY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (32, 'button', 'Dismiss', 85, 300, 185, 318, 333, 'Let the Educator go.', '', -1, 0, 0, 0, 0, 0); -- BTN_EDUCATOR_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (32, 'button', 'Close', 455, 300, 555, 318, 334, '', '', -1, 0, 0, 0, 0, 0); -- BTN_EDUCATOR_CLOSE
