-- Main menu: the logo stands above, the buttons in one centred column (game state 0).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (0, '', -1, -1, -1, -1);
-- Continue, its year and why a kept year cannot be continued show only when there is something to say.
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (0, 'button', 'Continue', 250, 146, 390, 166, 467, 'Go on with the saved year.', '', -1, 0, 0, 0, 0, 0); -- BTN_CONTINUE_YEAR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (0, 'label', '', 396, 150, 600, 162, 468, '', '', -1, 0, 0, 0, 0, 0); -- LBL_SAVED_YEAR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (0, 'label', '', 60, 330, 580, 342, 469, '', '', -1, 0, 0, 0, 0, 0); -- LBL_SAVED_YEAR_PROBLEM
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (0, 'button', 'New Game', 250, 172, 390, 192, 205, 'Start a new year as lanista.', '', -1, 0, 0, 0, 0, 0); -- BTN_PLAY_NEW_GAME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (0, 'button', 'Options', 250, 198, 390, 218, 378, 'Sound, controls, chat and sharing.', '', -1, 0, 0, 0, 0, 0); -- BTN_OPTIONS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (0, 'button', 'Credits', 250, 224, 390, 244, 211, '', '', -1, 0, 0, 0, 0, 0); -- BTN_CREDITS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (0, 'button', 'Soundtrack', 250, 250, 390, 270, 209, 'Listen to the music of the game.', '', -1, 0, 0, 0, 0, 0); -- BTN_SOUNDTRACK
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (0, 'button', 'Feedback', 250, 276, 390, 296, 208, 'Tell us what you think.', '', -1, 0, 0, 0, 0, 0); -- BTN_FEEDBACK
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (0, 'button', 'Quit', 250, 302, 390, 322, 210, '', '', -1, 0, 0, 0, 0, 0); -- BTN_QUIT
