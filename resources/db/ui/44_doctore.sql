-- The Doctore: six columns of techniques, each learnt after the one above it (game state 14).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (14, '', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'label', 'ATTACK', 85, 62, 155, 74, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Aimed Atk', 85, 80, 155, 97, 51, 'Aimed Attack: strike where you look.', '', -1, 5, 0, 0, 0, 5); -- BTN_DOCTORE_TRAIN_AIMED_ATTACK
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Atk Vector', 85, 110, 155, 127, 61, 'Attack Vector: better angles of attack.', '', 51, 18, 0, 0, 0, 7); -- BTN_DOCTORE_TRAIN_ATTACK_VECTOR
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Roll Attack', 85, 140, 155, 157, 52, 'Attack Roll: strike out of a roll.', '', 61, 20, 0, 0, 0, 10); -- BTN_DOCTORE_TRAIN_ROLL_ATTACK
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Throwing', 85, 170, 155, 187, 53, 'Throwing Weapons.', '', 52, 19, 0, 0, 0, 9); -- BTN_DOCTORE_TRAIN_THROW_WEAPONS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Atk Shuffle', 85, 200, 155, 217, 120, 'Attack Shuffle: step while striking.', '', 53, 21, 0, 0, 0, 17); -- BTN_DOCTORE_TRAIN_ATTACK_SHUFFLE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Crit Strike', 85, 230, 155, 247, 359, 'Critical Strikes.', '', 120, 45, 0, 50, 20, 17); -- BTN_DOCTORE_TRAIN_CRIT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'label', 'DEFENCE', 165, 62, 235, 74, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Aimed Def', 165, 80, 235, 97, 50, 'Aimed Defense: block where you look.', '', -1, 10, 0, 0, 0, 7); -- BTN_DOCTORE_TRAIN_AIMED_DEFENSE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Shield Ctrl', 165, 110, 235, 127, 56, 'Shield Control.', '', 50, 6, 0, 0, 0, 6); -- BTN_DOCTORE_TRAIN_SHEILD_CONTROL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Net Def', 165, 140, 235, 157, 63, 'Net Defense.', '', 56, 13, 0, 0, 0, 6); -- BTN_DOCTORE_TRAIN_NET_DEFENSE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Polearm Def', 165, 170, 235, 187, 64, 'Polearm Defense.', '', 63, 8, 0, 0, 0, 5); -- BTN_DOCTORE_TRAIN_SPEAR_DEFENSE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Def Shuffle', 165, 200, 235, 217, 54, 'Defensive Shuffle: step while blocking.', '', 64, 22, 0, 0, 0, 12); -- BTN_DOCTORE_TRAIN_DEFENSE_SHUFFLE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Disarm Shld', 165, 230, 235, 247, 59, 'Shield Disarming.', '', 54, 24, 0, 0, 0, 22); -- BTN_DOCTORE_TRAIN_DISARM_SHEILD
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'label', 'WEAPONS', 245, 62, 315, 74, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Blade Ctrl', 245, 80, 315, 97, 57, 'Blade Control.', '', -1, 7, 0, 0, 0, 6); -- BTN_DOCTORE_TRAIN_BLADE_CONTROL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Grip', 245, 110, 315, 127, 62, 'Grip Techniques: keep hold of the weapon.', '', 57, 15, 0, 0, 0, 8); -- BTN_DOCTORE_TRAIN_STRAP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Disarm Wpn', 245, 140, 315, 157, 58, 'Weapon Disarming.', '', 62, 11, 0, 0, 0, 7); -- BTN_DOCTORE_TRAIN_DISARM_WEAPON
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Dismember', 245, 170, 315, 187, 60, 'Dismemberment.', '', 58, 22, 0, 0, 0, 6); -- BTN_DOCTORE_TRAIN_DISMEMBERMENT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Berserk', 245, 200, 315, 217, 69, 'Berserk: never yields. Excludes Automatic Yield.', '', 60, 22, 0, 0, 0, 22); -- BTN_DOCTORE_TRAIN_BERSERK
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'label', 'BODY', 325, 62, 395, 74, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Nimble', 325, 80, 395, 97, 362, 'Nimble Stance.', '', -1, 3, 0, 0, 0, 4); -- BTN_DOCTORE_TRAIN_NIMBLE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Evasive Roll', 325, 110, 395, 127, 55, 'Evasive Roll.', '', 362, 16, 0, 0, 0, 6); -- BTN_DOCTORE_TRAIN_EVASIVE_ROLL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Low Stance', 325, 140, 395, 157, 68, 'Low Stance: harder to knock down.', '', 55, 21, 0, 0, 0, 12); -- BTN_DOCTORE_TRAIN_LOW_MASS_STANCE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Weights', 325, 170, 395, 187, 66, 'Weight Training: carry heavy gear better.', '', 68, 17, 0, 0, 0, 8); -- BTN_DOCTORE_TRAIN_WEIGHT_TRAINING
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Endurance', 325, 200, 395, 217, 360, 'Endurance.', '', 66, 22, 0, 0, 0, 12); -- BTN_DOCTORE_TRAIN_ENDURANCE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Sprints', 325, 230, 395, 247, 361, 'Wind Sprints.', '', 360, 41, 0, 0, 0, 27); -- BTN_DOCTORE_TRAIN_WIND_SPRINT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'label', 'MIND', 405, 62, 475, 74, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Humility', 405, 80, 475, 97, 261, 'Humility.', '', -1, 1, 0, 0, 0, 2); -- BTN_DOCTORE_TRAIN_HUMILITY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Mindful', 405, 110, 475, 127, 357, 'Mindfulness: room for one more card.', '', 261, 9, 0, 0, 0, 6); -- BTN_DOCTORE_TRAIN_MINDFULNESS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Mind Ctrl', 405, 140, 475, 157, 358, 'Mind Control: steer one of your gladiators in battle.', '', 357, 10, 0, 10, 10, 7); -- BTN_DOCTORE_TRAIN_MIND_CONTROL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Auto Yield', 405, 170, 475, 187, 70, 'Automatic Yield: yield before death. Excludes Berserk.', '', 358, 2, 0, 0, 0, 3); -- BTN_DOCTORE_TRAIN_YEILD
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Breathing', 405, 200, 475, 217, 65, 'Deep Breathing.', '', 70, 12, 0, 0, 0, 5); -- BTN_DOCTORE_TRAIN_DEEP_BREATHING
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Dance', 405, 230, 475, 247, 67, 'Interpretive Dance.', '', 65, 14, 0, 0, 0, 7); -- BTN_DOCTORE_TRAIN_INTERPRETIVE_DANCE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'label', 'CLASSES', 485, 62, 555, 74, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Murmillo', 485, 80, 555, 97, 415, 'Murmillo: a new class for your gladiators.', '', -1, 45, 0, 0, 0, 15); -- BTN_DOCTORE_TRAIN_MURMILLO
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Retiarius', 485, 110, 555, 127, 416, 'Retiarius: a new class for your gladiators.', '', -1, 45, 0, 0, 0, 17); -- BTN_DOCTORE_TRAIN_RETIARIUS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'checkbox', 'Train the men by himself', 85, 268, 330, 282, 22, 'Idle gladiators follow their training schedule.', '', -1, 0, 0, 0, 0, 0); -- CHECK_DOCTORE_AUTOTRAINING
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Dismiss', 85, 300, 185, 318, 268, 'Let the Doctore go.', '', -1, 0, 0, 0, 0, 0); -- BTN_DOCTORE_FIRE
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (14, 'button', 'Close', 455, 300, 555, 318, 23, '', '', -1, 0, 0, 0, 0, 0); -- BTN_DOCTORE_CLOSE
