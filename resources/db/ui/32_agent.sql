-- The Agent: his tasks in a grid, dismissal and close at the bottom (game state 17).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (17, '', 120, 40, 520, 320);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'button', 'Spy on Magistrate', 135, 80, 310, 98, 72, 'Find a secret of the Magistrate.', '', -1, 0, 0, 0, 0, 3); -- BTN_AGENT_SPY_MAGISTRATE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'button', 'Spy on Legate', 330, 80, 505, 98, 73, 'Find a secret of the Legate.', '', -1, 0, 0, 0, 0, 3); -- BTN_AGENT_SPY_LEGATE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'button', 'Entertainment', 135, 104, 310, 122, 74, 'Cheer up your men.', '', -1, 0, 1, 0, 0, 0); -- BTN_AGENT_WOMEN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'button', 'Steal Armour', 330, 104, 505, 122, 76, 'Risky: he may be caught.', '', -1, 0, 0, 0, 0, 3); -- BTN_AGENT_STEAL_ARMOUR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'button', 'Steal Weapon', 135, 128, 310, 146, 77, 'Risky: he may be caught.', '', -1, 0, 0, 0, 0, 3); -- BTN_AGENT_STEAL_WEAPON
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'label', 'Mood', 135, 190, 220, 202, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'temperament', '', 235, 191, 497, 201, 71, 'A content agent is less likely to be caught.', '', -1, 0, 0, 0, 0, 0); -- TEMPERAMENT_AGENT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'label', 'Wager', 135, 226, 220, 238, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'numberbox', '4', 235, 224, 285, 240, 409, 'Coin to stake on the pit fight.', '', -1, 0, 0, 0, 0, 0); -- NUMBOX_AGENT_WAGER_AMOUNT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'button', 'Wager on a Pit Fight', 295, 224, 505, 240, 75, 'Stake coin on your own man in the city pit.', '', -1, 0, 0, 0, 0, 0); -- BTN_AGENT_PIT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'button', 'Dismiss', 135, 290, 235, 308, 250, 'Let the Agent go.', '', -1, 0, 0, 0, 0, 0); -- BTN_AGENT_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (17, 'button', 'Close', 405, 290, 505, 308, 78, '', '', -1, 0, 0, 0, 0, 0); -- BTN_AGENT_CLOSE
