-- Story pages (game state 51): a window over the upper yard, so the figure a
-- page introduces (standing at his place in the yard below, or the Doctore by
-- the left wall) is never drawn over its words; the answers sit at the
-- window's foot.
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (51, '', 100, 12, 630, 242);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (51, 'button', 'Show me around', 350, 204, 460, 224, 402, 'Take the tutorial.', '', -1, 0, 0, 0, 0, 0); -- BTN_STORY_RUN_TUTORIAL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (51, 'button', 'Continue', 480, 204, 590, 224, 401, '', '', -1, 0, 0, 0, 0, 0); -- BTN_STORY_OK
