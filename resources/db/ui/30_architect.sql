-- The Architect: his tasks in a grid, dismissal and close at the bottom (game state 15).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (15, '', 120, 40, 520, 320);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Training Post', 135, 80, 310, 98, 240, 'A palus on a free training spot.', '', -1, 5, 0, 0, 0, 3); -- BTN_ARCHITECT_PALUS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Coal Pit', 330, 80, 505, 98, 241, 'A bed of coals to harden the feet.', '', -1, 5, 0, 0, 0, 3); -- BTN_ARCHITECT_COALS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Rock Pile', 135, 104, 310, 122, 242, 'Stones for strength training.', '', -1, 0, 0, 0, 0, 3); -- BTN_ARCHITECT_STONES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Reinforced Walls', 330, 104, 505, 122, 243, 'Fewer escapes succeed.', '', -1, 10, 0, 0, 0, 22); -- BTN_ARCHITECT_WALL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Private Quarters', 135, 128, 310, 146, 244, 'A room to reward your best man.', '', -1, 30, 15, 15, 15, 20); -- BTN_ARCHITECT_QUARTERS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Water Well', 330, 128, 505, 146, 245, 'Water from your own ground.', '', -1, 30, 0, 0, 15, 30); -- BTN_ARCHITECT_WELL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Apothecary', 135, 152, 310, 170, 246, 'Faster healing.', '', -1, 10, 0, 0, 0, 30); -- BTN_ARCHITECT_APOTHACARY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Wine Cellar', 330, 152, 505, 170, 247, 'Keeps the wine.', '', -1, 30, 15, 0, 0, 25); -- BTN_ARCHITECT_WINE_CELLAR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Grain Shelter', 135, 176, 310, 194, 248, 'Keeps the food.', '', -1, 30, 0, 15, 0, 25); -- BTN_ARCHITECT_GRAIN_SHELTER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Baths', 330, 176, 505, 194, 249, 'Gladiators heal faster.', '', -1, 50, 0, 0, 0, 15); -- BTN_ARCHITECT_BATHS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Dismiss', 135, 290, 235, 308, 239, 'Let the Architect go.', '', -1, 0, 0, 0, 0, 0); -- BTN_ARCHITECT_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (15, 'button', 'Close', 405, 290, 505, 308, 238, '', '', -1, 0, 0, 0, 0, 0); -- BTN_ARCHITECT_CLOSE
