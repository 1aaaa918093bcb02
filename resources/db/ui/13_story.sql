-- Story pages: the text fills the page, the answers sit at the bottom (game state 51).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (51, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (51, 'button', 'Show me around', 200, 316, 310, 336, 402, 'Take the tutorial.', '', -1, 0, 0, 0, 0, 0); -- BTN_STORY_RUN_TUTORIAL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (51, 'button', 'Continue', 330, 316, 440, 336, 401, '', '', -1, 0, 0, 0, 0, 0); -- BTN_STORY_OK
