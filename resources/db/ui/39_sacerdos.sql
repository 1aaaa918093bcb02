-- The Sacerdos: his tasks in a grid, dismissal and close at the bottom (game state 39).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (39, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (39, 'button', 'Prayer of Mars', 85, 70, 310, 88, 297, 'Stronger gladiators.', '', -1, 7, 0, 10, 10, 1); -- BTN_SACERDOS_MARS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (39, 'button', 'Prayer of Venus', 330, 70, 555, 88, 298, 'Faster recovery.', '', -1, 7, 0, 10, 20, 1); -- BTN_SACERDOS_VENUS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (39, 'button', 'Prayer of Neptune', 85, 94, 310, 112, 299, 'Water turns to wine.', '', -1, 7, 0, 20, 20, 1); -- BTN_SACERDOS_NEPTUNE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (39, 'button', 'Prayer of Vulcan', 330, 94, 555, 112, 300, 'Blessings of agility.', '', -1, 7, 10, 20, 20, 1); -- BTN_SACERDOS_VULCAN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (39, 'button', 'Prayer of Mercury', 85, 118, 310, 136, 301, 'Blessings of weapon skill.', '', -1, 7, 10, 30, 30, 1); -- BTN_SACERDOS_MERCURY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (39, 'button', 'Prayer of Apollo', 330, 118, 555, 136, 302, 'Blessings of strength.', '', -1, 7, 10, 30, 30, 1); -- BTN_SACERDOS_APOLLO
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (39, 'button', 'Prayer of Juno', 85, 142, 310, 160, 303, 'Blessings of defence.', '', -1, 1, 10, 10, 20, 1); -- BTN_SACERDOS_JUNO
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (39, 'button', 'Dismiss', 85, 300, 185, 318, 295, 'Let the Sacerdos go.', '', -1, 0, 0, 0, 0, 0); -- BTN_SACERDOS_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (39, 'button', 'Close', 455, 300, 555, 318, 296, '', '', -1, 0, 0, 0, 0, 0); -- BTN_SACERDOS_CLOSE
