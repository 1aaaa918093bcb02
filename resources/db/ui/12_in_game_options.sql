-- In-game options: back to the game, the settings, or back to the main menu (game state 49).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (49, 'Paused', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (49, 'button', 'Return to Game', 250, 140, 390, 160, 391, '', '', -1, 0, 0, 0, 0, 0); -- BTN_RETURN_TO_GAME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (49, 'button', 'Options', 250, 168, 390, 188, 378, '', '', -1, 0, 0, 0, 0, 0); -- BTN_OPTIONS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (49, 'button', 'Quit to Main Menu', 250, 196, 390, 216, 408, 'The current game is lost.', '', -1, 0, 0, 0, 0, 0); -- BTN_QUIT_TO_MAIN_MENU
