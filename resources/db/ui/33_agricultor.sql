-- The Agricultor: his tasks in a grid, dismissal and close at the bottom (game state 30).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (30, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (30, 'button', 'Irrigation', 85, 70, 310, 88, 352, '+4 food a day.', '', -1, 10, 0, 0, 10, 12); -- BTN_AGRICULTOR_IRRIGATION
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (30, 'button', 'Botany', 330, 70, 555, 88, 353, '+4 food a day.', '', -1, 15, 10, 0, 50, 12); -- BTN_AGRICULTOR_BOTANY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (30, 'button', 'Food Preparation', 85, 94, 310, 112, 354, '+4 food a day.', '', -1, 20, 20, 0, 120, 12); -- BTN_AGRICULTOR_FOOD_PREP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (30, 'button', 'Hygienic Storage', 330, 94, 555, 112, 355, '+4 food a day.', '', -1, 25, 50, 0, 320, 12); -- BTN_AGRICULTOR_HYGENIC_STORAGE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (30, 'button', 'Dismiss', 85, 300, 185, 318, 350, 'Let the Agricultor go.', '', -1, 0, 0, 0, 0, 0); -- BTN_AGRICULTOR_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (30, 'button', 'Close', 455, 300, 555, 318, 351, '', '', -1, 0, 0, 0, 0, 0); -- BTN_AGRICULTOR_CLOSE
