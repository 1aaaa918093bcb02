-- Options: sound and play on the left, controls in the middle, chat and sharing on the right (game state 5).
-- Columns of formitems: type, txt, x1, y1, x2, y2, key, tooltips, parent, costs (coin, wine, food, water, days).
INSERT INTO forms (gamestate, txt, x1, y1, x2, y2) VALUES (5, 'Options', -1, -1, -1, -1);
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'SOUND', 20, 40, 205, 52, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'hscroll', 'Master', 20, 60, 205, 72, 410, '', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_OPTIONS_MASTER_VOL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'hscroll', 'Music', 20, 80, 205, 92, 212, '', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_MUSIC_VOL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'hscroll', 'Effects', 20, 100, 205, 112, 213, '', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_EFFECTS_VOL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'hscroll', 'Crowd', 20, 120, 205, 132, 214, '', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_CROWD_VOL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'hscroll', 'Weapons', 20, 140, 205, 152, 397, '', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_WEAPONS_VOL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'PLAY', 20, 170, 205, 182, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'hscroll', 'Difficulty', 20, 190, 150, 202, 388, 'Harder games: stronger opponents, shorter days, fickle officials.', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_OPTIONS_DIFFICULTY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Normal', 155, 190, 205, 202, 400, '', '', -1, 0, 0, 0, 0, 0); -- LBL_OPTIONS_DIFFICULTY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'checkbox', 'Aim helper', 20, 210, 205, 224, 395, 'Show where your gladiator aims.', '', -1, 0, 0, 0, 0, 0); -- CHECK_OPTIONS_AIM_HELPER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'checkbox', 'Team helper', 20, 230, 205, 244, 396, 'Mark the gladiators of each side.', '', -1, 0, 0, 0, 0, 0); -- CHECK_OPTIONS_TEAM_HELPER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'checkbox', 'Fullscreen', 20, 250, 205, 264, 417, 'Takes effect at the next start.', '', -1, 0, 0, 0, 0, 0); -- CHECK_OPTIONS_FULLSCREEN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'CONTROLS', 225, 40, 410, 52, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Move up', 225, 60, 300, 72, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 305, 58, 410, 74, 367, 'Click, then press the new key.', '', -1, 0, 0, 0, 0, 0); -- BTN_KEYBOARD_CONFIG_MOVE_UP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Move down', 225, 80, 300, 92, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 305, 78, 410, 94, 368, 'Click, then press the new key.', '', -1, 0, 0, 0, 0, 0); -- BTN_KEYBOARD_CONFIG_MOVE_DOWN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Move left', 225, 100, 300, 112, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 305, 98, 410, 114, 369, 'Click, then press the new key.', '', -1, 0, 0, 0, 0, 0); -- BTN_KEYBOARD_CONFIG_MOVE_LEFT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Move right', 225, 120, 300, 132, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 305, 118, 410, 134, 370, 'Click, then press the new key.', '', -1, 0, 0, 0, 0, 0); -- BTN_KEYBOARD_CONFIG_MOVE_RIGHT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Run', 225, 140, 300, 152, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 305, 138, 410, 154, 371, 'Click, then press the new key.', '', -1, 0, 0, 0, 0, 0); -- BTN_KEYBOARD_CONFIG_RUN
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Throw', 225, 160, 300, 172, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 305, 158, 410, 174, 372, 'Click, then press the new key.', '', -1, 0, 0, 0, 0, 0); -- BTN_KEYBOARD_CONFIG_THROW
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Pick up', 225, 180, 300, 192, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 305, 178, 410, 194, 373, 'Click, then press the new key.', '', -1, 0, 0, 0, 0, 0); -- BTN_KEYBOARD_CONFIG_PICKUP
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Surrender', 225, 200, 300, 212, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 305, 198, 410, 214, 374, 'Click, then press the new key.', '', -1, 0, 0, 0, 0, 0); -- BTN_KEYBOARD_CONFIG_SURRENDER
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Roll', 225, 220, 300, 232, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 305, 218, 410, 234, 375, 'Click, then press the new key.', '', -1, 0, 0, 0, 0, 0); -- BTN_KEYBOARD_CONFIG_ROLL
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'CHAT AND SHARING', 430, 40, 620, 52, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'checkbox', 'Join a stream chat', 430, 58, 620, 72, 380, 'Lets the viewers of your stream vote and cheer.', '', -1, 0, 0, 0, 0, 0); -- CHECK_OPTIONS_TWITCH_ENABLED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', 'Channel', 430, 80, 485, 92, 0, '', '', -1, 0, 0, 0, 0, 0); -- NONE_CHANGE_ME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'textbox', '', 490, 78, 620, 94, 381, 'The chat channel to join.', '', -1, 0, 0, 0, 0, 0); -- TXT_OPTIONS_TWITCH_CHANNEL_NAME
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'checkbox', 'Viewer names', 430, 100, 620, 114, 382, 'New gladiators take the names of chatters.', '', -1, 0, 0, 0, 0, 0); -- CHECK_OPTIONS_TWITCH_CHAT_NAMES
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'checkbox', 'Subscribers only', 430, 118, 620, 132, 383, 'Only subscribers lend their names.', '', -1, 0, 0, 0, 0, 0); -- CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'checkbox', 'Chat votes on events', 430, 136, 620, 150, 393, '', '', -1, 0, 0, 0, 0, 0); -- CHECK_OPTIONS_TWITCH_CHAT_EVENTS
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'checkbox', 'Chat cheers in battle', 430, 154, 620, 168, 394, '', '', -1, 0, 0, 0, 0, 0); -- CHECK_OPTIONS_TWITCH_CHAT_CHEERING
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'hscroll', 'Vote time', 430, 176, 560, 188, 398, 'How long the chat may vote.', '', -1, 0, 0, 0, 0, 0); -- HSCROLL_OPTIONS_TWITCH_DELAY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'label', '', 565, 176, 620, 188, 399, '', '', -1, 0, 0, 0, 0, 0); -- LBL_OPTIONS_TWICH_DELAY
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'checkbox', 'Share battle replays', 430, 200, 620, 214, 384, 'Offers to share the last seconds of a battle.', '', -1, 0, 0, 0, 0, 0); -- CHECK_OPTIONS_SHARING_WIDGET_ENABLED
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 430, 224, 480, 254, 385, '', '', -1, 0, 0, 0, 0, 0); -- BTN_OPTIONS_TWITCH_LOGO
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 500, 224, 550, 254, 386, '', '', -1, 0, 0, 0, 0, 0); -- BTN_OPTIONS_TWITTER_LOGO
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', '', 570, 224, 620, 254, 387, '', '', -1, 0, 0, 0, 0, 0); -- BTN_OPTIONS_FACEBOOK_LOGO
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', 'Accept', 215, 316, 310, 336, 379, 'Save these settings.', '', -1, 0, 0, 0, 0, 0); -- BTN_OPTIONS_ACCEPT
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, costCoin, costWine, costFood, costWater, costTime) VALUES
  (5, 'button', 'Cancel', 330, 316, 425, 336, 392, 'Forget the changes.', '', -1, 0, 0, 0, 0, 0); -- BTN_CANCEL_OPTIONS
