-- The map of championship games: fifteen places over the map, the tally and close below (game state 24).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (24, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 90, 55, 550, 295, 269, '', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_BG
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 130, 230, 145, 245, 270, 'Championship 1', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_1
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 190, 180, 205, 195, 271, 'Championship 2', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_2
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 150, 120, 165, 135, 272, 'Championship 3', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_3
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 250, 240, 265, 255, 273, 'Championship 4', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_4
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 270, 150, 285, 165, 274, 'Championship 5', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_5
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 330, 100, 345, 115, 275, 'Championship 6', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_6
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 350, 200, 365, 215, 276, 'Championship 7', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_7
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 410, 250, 425, 265, 277, 'Championship 8', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_8
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 420, 150, 435, 165, 278, 'Championship 9', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_9
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 470, 90, 485, 105, 279, 'Championship 10', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_10
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 500, 130, 515, 145, 280, 'Championship 11', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_11
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 510, 200, 525, 215, 281, 'Championship 12', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_12
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 480, 260, 495, 275, 282, 'Championship 13', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_13
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 320, 160, 335, 175, 283, 'Championship 14', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_14
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', '', 300, 70, 315, 85, 284, 'Championship 15', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_POS_15
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'label', '', 90, 305, 440, 317, 406, '', '', -1, 0, 0, 0, 0, 0); -- LBL_MAP_STATS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (24, 'button', 'Close', 470, 302, 550, 320, 285, '', '', -1, 0, 0, 0, 0, 0); -- BTN_MAP_CLOSE
