-- A gladiator appeals for release (game state 48).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (48, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (48, 'label', '', 185, 140, 455, 205, 365, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLAD_APPEAL_NAME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (48, 'button', 'Grant Freedom', 185, 220, 310, 238, 363, 'He leaves your ludus a free man. The others take heart.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLAD_APPEAL_APPROVE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (48, 'button', 'Deny', 330, 220, 455, 238, 364, 'He stays, and likes it less.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLAD_APPEAL_DENY
