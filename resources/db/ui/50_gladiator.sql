-- One gladiator: picture and gear on the left, figures in the middle, care and training on the right, dealings along the bottom (game state 11).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (11, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 55, 62, 420, 74, 25, '', '', -1, 0, 0, 0, 0, 0); -- TXT_GLADIATOR_NAME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', '< Prev', 430, 42, 475, 58, 404, 'The previous man of your school (left arrow or your move-left key).', '', -1, 0, 0, 0, 0, 0); -- BTN_PREV_GLADIATOR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Next >', 480, 42, 525, 58, 403, 'The next man of your school (right arrow or your move-right key).', '', -1, 0, 0, 0, 0, 0); -- BTN_NEXT_GLADIATOR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', '', 58, 80, 202, 301, 260, '', '', -1, 0, 0, 0, 0, 0); -- BTN_GLAD_SELECT_CLASS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', '', 104, 110, 157, 161, 255, 'Make him a Murmillo: heavy shield and short sword. His gear is taken off.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLAD_SELECT_MURMILLO
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', '', 104, 170, 157, 221, 254, 'Make him a Thraex: curved blade and small shield. His gear is taken off.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLAD_SELECT_THRAXE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', '', 104, 230, 157, 281, 253, 'Make him a Retiarius: net and trident. His gear is taken off.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLAD_SELECT_RETIARIUS
-- The figure's frame holds him whole with his bulkiest gear and his style's name, at twice his size; the tiles below are tall enough for a piece's icon over a name of two lines.
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'gladiatorpreview', '', 55, 80, 205, 230, 79, '', '', -1, 0, 0, 0, 0, 0); -- PREVIEW_GLADIATOR
-- The gear tiles stand two to a row, each wide enough for the widest word of any piece it may hold: a retiarius' net takes the second tile, where a murmillo's second weapon stands, as no style shows both.
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'equipmentviewer', 'PRIMARY', 55, 234, 129, 308, 256, 'Point at this tile to see its offer, then move onto his picture, off his gear, and click there: right for a better piece, left for a cheaper one and some coin back.', '', -1, 0, 0, 0, 0, 0); -- EQUIP_VIEWER_PRI
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'equipmentviewer', 'SECONDARY', 131, 234, 205, 308, 258, 'Point at this tile to see its offer, then move onto his picture, off his gear, and click there: right for a better piece, left for a cheaper one and some coin back.', '', -1, 0, 0, 0, 0, 0); -- EQUIP_VIEWER_SHIELD_HAND_WEAPON
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'equipmentviewer', 'NET', 131, 234, 205, 308, 257, 'Point at this tile to see its offer, then move onto his picture, off his gear, and click there: right for a better piece, left for a cheaper one and some coin back.', '', -1, 0, 0, 0, 0, 0); -- EQUIP_VIEWER_ALT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Strength', 215, 82, 275, 94, 0, 'Strength level, and the health it gives.', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 82, 305, 94, 182, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_CURRENT_STRENGTH_LVL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 310, 82, 365, 94, 190, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_TOTAL_STRENGTH_POINTS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Agility', 215, 98, 275, 110, 0, 'Agility level, and evasion with speed.', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 98, 305, 110, 181, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_CURRENT_AGILITY_LVL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 310, 98, 365, 110, 189, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_TOTAL_AGILITY_POINTS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Weapon', 215, 114, 275, 126, 0, 'Weapon level, and the attack of his weapons.', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 114, 305, 126, 183, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_CURRENT_WEAPON_LVL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 310, 114, 365, 126, 191, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_TOTAL_WEAPON_POINTS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Defence', 215, 130, 275, 142, 0, 'Defence level, and the defence of his guard.', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 130, 305, 142, 184, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_CURRENT_DEFENSE_LVL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 310, 130, 365, 142, 192, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_TOTAL_DEFENSE_POINTS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Weight', 215, 150, 275, 162, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 150, 365, 162, 26, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_WEIGHT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Load', 215, 166, 275, 178, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 166, 365, 178, 423, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_INFO_TOTAL_WEIGHT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Stamina', 215, 182, 275, 194, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 182, 365, 194, 424, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_INFO_MAX_STAMINA
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Skill', 215, 198, 275, 210, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 198, 365, 210, 422, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_INFO_AI_DIFFICULTY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Aggression', 215, 214, 275, 226, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 214, 365, 226, 419, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_INFO_AI_AGGRO
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Guarding', 215, 230, 275, 242, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 230, 365, 242, 420, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_INFO_AI_TURTLE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Evasion', 215, 246, 275, 258, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 280, 246, 365, 258, 421, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_INFO_AI_EVASIVE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Attacks', 215, 266, 288, 282, 147, '', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_WEAPON_SKILL_LIST
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Defences', 292, 266, 365, 282, 148, '', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_DEFENSE_SKILL_LIST
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '', 215, 290, 365, 302, 390, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_NOTES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Health', 375, 82, 430, 94, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'hpbox', '', 435, 83, 525, 93, 49, '', '', -1, 0, 0, 0, 0, 0); -- HPBOX_GLADIATOR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'Mood', 375, 112, 430, 124, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'temperament', '', 443, 113, 517, 123, 43, 'His mood. A content man trains faster, a sullen one slower, and he may appeal for his freedom; strong feeling either way makes him fight harder.', '', -1, 0, 0, 0, 0, 0); -- TEMPERAMENT_GLADIATOR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', 'TRAINING', 375, 140, 525, 152, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'hscroll', 'Strength', 375, 155, 525, 167, 16, 'His share of time on this training: move the bar to change his schedule.', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_DOCTORE_STRENGTH
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'hscroll', 'Agility', 375, 170, 525, 182, 17, 'His share of time on this training: move the bar to change his schedule.', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_DOCTORE_AGILITY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'hscroll', 'Weapon', 375, 185, 525, 197, 18, 'His share of time on this training: move the bar to change his schedule.', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_DOCTORE_ATTACK
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'hscroll', 'Defence', 375, 200, 525, 212, 19, 'His share of time on this training: move the bar to change his schedule.', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_DOCTORE_DEFENSE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'hscroll', 'Meditation', 375, 215, 525, 227, 21, 'His share of time on this training: move the bar to change his schedule.', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_DOCTORE_REST
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Train Now', 375, 232, 445, 248, 35, 'Send him to the next task of his training schedule now.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_TRAIN_STAMINA
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Heal', 450, 232, 525, 248, 41, 'He rests until his wounds have closed; a Medicus makes it free and faster.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_HEAL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'label', '---', 450, 250, 525, 262, 44, '', '', -1, 0, 0, 0, 0, 0); -- LBL_GLADIATOR_HEAL_COST
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'numberbox', '1', 375, 266, 410, 282, 47, 'Coin to give.', '', -1, 0, 0, 0, 0, 0); -- NUMBOX_GLADITOR_REWARD_COIN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Reward Coin', 415, 266, 525, 282, 45, 'Coin makes him happier.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_REWARD_COIN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'numberbox', '1', 375, 286, 410, 302, 48, 'Wine to give.', '', -1, 0, 0, 0, 0, 0); -- NUMBOX_GLADITOR_REWARD_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Reward Wine', 415, 286, 525, 302, 46, 'Wine makes him happier.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_REWARD_WINE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Private Room', 55, 312, 145, 328, 145, 'Give him the private quarters: he grows happier while he keeps them, and sulks once another man has them.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_AWARD_PRIVATE_ROOM
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Sell', 150, 312, 225, 328, 389, 'Sell him at the market.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_SELL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Free', 230, 312, 305, 328, 146, 'Free him. The rest of the school takes heart.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_GRANT_FREEDOM
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Execute', 310, 312, 395, 328, 144, 'Put him to death. The rest of the school loses heart.', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_PUT_TO_DEATH
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Close', 445, 312, 525, 328, 42, '', '', -1, 0, 0, 0, 0, 0); -- BTN_GLADIATOR_CLOSE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'equipmentviewercontainer', '', 215, 80, 515, 180, 259, '', '', -1, 0, 0, 0, 0, 0); -- EQUIP_VIEWER_UPGRADE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (11, 'button', 'Armory', 360, 42, 425, 58, 157, 'The school''s store of gear.', '', -1, 0, 0, 0, 0, 0); -- TAB_ARMORY_WEAPONS
