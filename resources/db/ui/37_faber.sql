-- The Faber: his tasks in a grid, dismissal and close at the bottom (game state 34).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (34, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'button', 'Weapon Blueprints', 85, 70, 310, 88, 315, 'Cheaper weapons.', '', -1, 55, 0, 0, 0, 10); -- BTN_FABER_WEAPON_CHEAPER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'button', 'Helmet Blueprints', 330, 70, 555, 88, 316, 'Cheaper helmets.', '', -1, 20, 0, 0, 0, 10); -- BTN_FABER_HELM_CHEAPER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'button', 'Shield Blueprints', 85, 94, 310, 112, 317, 'Cheaper shields.', '', -1, 40, 0, 0, 0, 10); -- BTN_FABER_SHIELD_CHEAPER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'button', 'Armour Blueprints', 330, 94, 555, 112, 318, 'Cheaper armour.', '', -1, 10, 10, 0, 0, 10); -- BTN_FABER_ARMOR_CHEAPER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'button', 'Better Anvil', 85, 118, 310, 136, 319, 'Faster repairs.', '', -1, 15, 10, 0, 0, 10); -- BTN_FABER_AUTO_REPAIR_SPEED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'button', 'Better Furnace', 330, 118, 555, 136, 320, 'Even faster repairs.', '', -1, 35, 10, 0, 0, 10); -- BTN_FABER_AUTO_REPAIR_SPEED_2
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'button', 'Automatic Upgrades', 85, 142, 310, 160, 321, 'The Faber upgrades gear by himself.', '', -1, 30, 10, 0, 0, 10); -- BTN_FABER_AUTO_UPGRADE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'checkbox', 'Repair gear by himself', 85, 254, 310, 268, 322, 'The Faber mends damaged equipment.', '', -1, 0, 0, 0, 0, 0); -- CHECK_FABER_AUTO_REPAIR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'checkbox', 'Upgrade gear by himself', 85, 274, 310, 288, 356, 'Needs Automatic Upgrades.', '', -1, 0, 0, 0, 0, 0); -- CHECK_FABER_AUTO_UPGRADE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'button', 'Dismiss', 85, 300, 185, 318, 313, 'Let the Faber go.', '', -1, 0, 0, 0, 0, 0); -- BTN_FABER_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (34, 'button', 'Close', 455, 300, 555, 318, 314, '', '', -1, 0, 0, 0, 0, 0); -- BTN_FABER_CLOSE
