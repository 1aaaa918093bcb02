-- Why a widget is off: the tooltip each widget shows while the game has it
-- disabled, for every widget the game can switch off. Most keep their own
-- tooltip and add the reason below it, with what the player can do about it.
-- Kept apart from the layouts, which place the widgets.

-- The gladiator screen (game state 11).
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Off while he is whole or already healing, or when you lack the coin it costs.' WHERE gamestate = 11 AND key = 41; -- BTN_GLADIATOR_HEAL
UPDATE formitems SET tooltipDisabled = 'No healing to pay for.' WHERE gamestate = 11 AND key = 44; -- LBL_GLADIATOR_HEAL_COST
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'He is busy: training or healing already.' WHERE gamestate = 11 AND key = 35; -- BTN_GLADIATOR_TRAIN_STAMINA
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Have the Architect build the Private Quarters first; only one man at a time has them.' WHERE gamestate = 11 AND key = 145; -- BTN_GLADIATOR_AWARD_PRIVATE_ROOM
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no coin.' WHERE gamestate = 11 AND key = 47; -- NUMBOX_GLADITOR_REWARD_COIN
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no coin.' WHERE gamestate = 11 AND key = 45; -- BTN_GLADIATOR_REWARD_COIN
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no wine.' WHERE gamestate = 11 AND key = 48; -- NUMBOX_GLADITOR_REWARD_WINE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no wine. Buy some at the City Market.' WHERE gamestate = 11 AND key = 46; -- BTN_GLADIATOR_REWARD_WINE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Meditation needs a Doctore in your school.' WHERE gamestate = 11 AND key = 21; -- HSCROLL_DOCTORE_REST
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Needs a Doctore in your school who has taught the Murmillo style.' WHERE gamestate = 11 AND key = 255; -- BTN_GLAD_SELECT_MURMILLO
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Needs a Doctore in your school who has taught the Retiarius style.' WHERE gamestate = 11 AND key = 253; -- BTN_GLAD_SELECT_RETIARIUS

-- The battle offer (game state 20).
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Pick at least one man first: Pick Gladiators.' WHERE gamestate = 20 AND key = 123; -- BTN_BATTLE_SETUP_OK
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Grand Championship and the tutorial battle cannot be declined.' WHERE gamestate = 20 AND key = 124; -- BTN_BATTLE_SETUP_CANCEL

-- The city (game state 25) and its staff forms (28, 29).
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The market has no food left to sell today; more comes in each morning.' WHERE gamestate = 25 AND key = 262; -- BTN_MARKET_BUY_FOOD
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The market has no wine left to sell today; more comes in each morning.' WHERE gamestate = 25 AND key = 263; -- BTN_MARKET_BUY_WINE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The market has no water left to sell today; more comes in each morning.' WHERE gamestate = 25 AND key = 264; -- BTN_MARKET_BUY_WATER
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You need a gladiator, and the pit holds a fight only every few days: the button counts them down.' WHERE gamestate = 25 AND key = 165; -- BTN_CITY_PIT_FIGHT
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Nobody is looking for work today. Come back another day.' WHERE gamestate = 25 AND key = 166; -- BTN_CITY_HIRE_EMPLOYEES
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no staff to dismiss.' WHERE gamestate = 29 AND key = 173; -- BTN_FIRE_EMPLOYEE

-- The officials (game states 12 and 13).
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no coin.' WHERE gamestate = 12 AND key = 1; -- BTN_LEGATE_BRIBE_COIN
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no coin.' WHERE gamestate = 12 AND key = 227; -- NUMBOX_LEGATE_BRIBE_COIN
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no wine. Buy some at the City Market.' WHERE gamestate = 12 AND key = 2; -- BTN_LEGATE_BRIBE_WINE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no wine.' WHERE gamestate = 12 AND key = 228; -- NUMBOX_LEGATE_BRIBE_WINE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Legate offers no exhibition just now.' WHERE gamestate = 12 AND key = 3; -- BTN_LEGATE_EXHIBITION
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'His daughter is dead or married already.' WHERE gamestate = 12 AND key = 4; -- BTN_LEGATE_ARRANGE_MARRIAGE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You need a gladiator, and the Legate is patron to one man at a time.' WHERE gamestate = 12 AND key = 5; -- BTN_LEGATE_PATRONAGE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You know no secret of the Magistrate: have an Agent spy on him.' WHERE gamestate = 12 AND key = 6; -- BTN_LEGATE_SELL_SECRET
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You know no secret of the Legate: have an Agent spy on him.' WHERE gamestate = 12 AND key = 7; -- BTN_LEGATE_BLACKMAIL_SECRET
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Legate has no slaves for sale just now.' WHERE gamestate = 12 AND key = 107; -- BTN_LEGATE_SLAVES
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no coin.' WHERE gamestate = 13 AND key = 108; -- BTN_MAGISTRATE_BRIBE_COIN
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no coin.' WHERE gamestate = 13 AND key = 225; -- NUMBOX_MAGISTRATE_BRIBE_COIN
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no wine. Buy some at the City Market.' WHERE gamestate = 13 AND key = 109; -- BTN_MAGISTRATE_BRIBE_WINE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no wine.' WHERE gamestate = 13 AND key = 226; -- NUMBOX_MAGISTRATE_BRIBE_WINE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Magistrate offers no exhibition just now.' WHERE gamestate = 13 AND key = 224; -- BTN_MAGISTRATE_EXHIBITION
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Magistrate has no daughter to marry.' WHERE gamestate = 13 AND key = 223; -- BTN_MAGISTRATE_ARRANGE_MARRIAGE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You need a gladiator, and the Magistrate is patron to one man at a time.' WHERE gamestate = 13 AND key = 116; -- BTN_MAGISTRATE_PATRONAGE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You know no secret of the Legate: have an Agent spy on him.' WHERE gamestate = 13 AND key = 251; -- BTN_MAGISTRATE_SELL_SECRET
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You know no secret of the Magistrate: have an Agent spy on him.' WHERE gamestate = 13 AND key = 222; -- BTN_MAGISTRATE_BLACKMAIL_SECRET
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Magistrate has no slaves for sale just now.' WHERE gamestate = 13 AND key = 110; -- BTN_MAGISTRATE_SLAVES

-- The staff's tasks: off while one is under way and once done.
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Built already, or the Architect is still at work on another.'
  WHERE gamestate = 15 AND type = 'button' AND key NOT IN (238, 239);
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Learnt already, or the Medicus is still at another study.'
  WHERE gamestate = 16 AND type = 'button' AND key NOT IN (231, 232);
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Agent is still out on another task.'
  WHERE gamestate = 17 AND type = 'button' AND key NOT IN (78, 250) AND key <> 75;
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Magistrate is dead, or the Agent is still out on another task.' WHERE gamestate = 17 AND key = 72; -- BTN_AGENT_SPY_MAGISTRATE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Legate is dead, or the Agent is still out on another task.' WHERE gamestate = 17 AND key = 73; -- BTN_AGENT_SPY_LEGATE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'You have no gladiators, or the Agent is still out on another task.' WHERE gamestate = 17 AND key = 74; -- BTN_AGENT_WOMEN
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'A wager needs 4 coin and a pit fight in the city: the button counts the days to the next.' WHERE gamestate = 17 AND key = 75; -- BTN_AGENT_PIT
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'A wager needs 4 coin and a pit fight in the city.' WHERE gamestate = 17 AND key = 409; -- NUMBOX_AGENT_WAGER_AMOUNT
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Done already, or the Agricultor is still at work on another.'
  WHERE gamestate = 30 AND type = 'button' AND key NOT IN (351, 350);
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Learnt already, or the Bard is still at another song.'
  WHERE gamestate = 31 AND type = 'button' AND key NOT IN (342, 341);
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Taught already, or the Educator is still at another lesson.'
  WHERE gamestate = 32 AND type = 'button' AND key NOT IN (334, 333);
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Done already, or the Emptor is still at work on another.'
  WHERE gamestate = 33 AND type = 'button' AND key NOT IN (324, 323);
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Done already, or the Faber is still at work on another.'
  WHERE gamestate = 34 AND type = 'button' AND key NOT IN (314, 313);
UPDATE formitems SET tooltipDisabled = 'The Faber must first work out Automatic Upgrades.' WHERE gamestate = 34 AND key = 356; -- CHECK_FABER_AUTO_UPGRADE
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Done already, or the Haruspex is still at another rite.'
  WHERE gamestate = 36 AND type = 'button' AND key NOT IN (304, 305);
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Magistrate is gone, the rite is done already, or the Haruspex is still at another.' WHERE gamestate = 36 AND key = 306; -- BTN_HARUSPEX_SACRIFICE_MAG_TEMP
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Magistrate is gone, the rite is done already, or the Haruspex is still at another.' WHERE gamestate = 36 AND key = 307; -- BTN_HARUSPEX_SACRIFICE_MAG_DEATH
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Legate is gone, the rite is done already, or the Haruspex is still at another.' WHERE gamestate = 36 AND key = 308; -- BTN_HARUSPEX_SACRIFICE_LEG_TEMP
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'The Legate is gone, the rite is done already, or the Haruspex is still at another.' WHERE gamestate = 36 AND key = 309; -- BTN_HARUSPEX_SACRIFICE_LEG_DEATH
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Done already, or the Sacerdos is still at another prayer.'
  WHERE gamestate = 39 AND type = 'button' AND key NOT IN (296, 295);
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Done already, or the Vintner is still at work on another.'
  WHERE gamestate = 41 AND type = 'button' AND key NOT IN (293, 294);

-- The Doctore's lessons (game state 14): each waits for the one it hangs from,
-- and Berserk and Automatic Yield exclude each other.
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Learnt already, or the Doctore is still teaching another lesson.'
  WHERE gamestate = 14 AND type = 'button' AND parentTreeKey = -1 AND key NOT IN (23, 268);
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Learn ' ||
    (SELECT p.txt FROM formitems p WHERE p.gamestate = 14 AND p.key = formitems.parentTreeKey) ||
    ' first. Otherwise learnt already, or the Doctore is still teaching another lesson.'
  WHERE gamestate = 14 AND type = 'button' AND parentTreeKey > -1;
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Learn Dismember first, and not once Auto Yield is learnt. Otherwise learnt already, or the Doctore is still teaching another lesson.' WHERE gamestate = 14 AND key = 69; -- BTN_DOCTORE_TRAIN_BERSERK
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Learn Mind Ctrl first, and not once Berserk is learnt. Otherwise learnt already, or the Doctore is still teaching another lesson.' WHERE gamestate = 14 AND key = 70; -- BTN_DOCTORE_TRAIN_YEILD

-- The options (game state 5): the chat's settings wait for the chat.
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Tick Join a stream chat first.' WHERE gamestate = 5 AND key = 381; -- TXT_OPTIONS_TWITCH_CHANNEL_NAME
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Tick Join a stream chat first.' WHERE gamestate = 5 AND key = 382; -- CHECK_OPTIONS_TWITCH_CHAT_NAMES
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Tick Join a stream chat first.' WHERE gamestate = 5 AND key = 393; -- CHECK_OPTIONS_TWITCH_CHAT_EVENTS
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Tick Join a stream chat first.' WHERE gamestate = 5 AND key = 394; -- CHECK_OPTIONS_TWITCH_CHAT_CHEERING
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Tick Join a stream chat first.' WHERE gamestate = 5 AND key = 398; -- HSCROLL_OPTIONS_TWITCH_DELAY
UPDATE formitems SET tooltipDisabled = 'Tick Join a stream chat first.' WHERE gamestate = 5 AND key = 399; -- LBL_OPTIONS_TWICH_DELAY
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Tick Join a stream chat and Viewer names first.' WHERE gamestate = 5 AND key = 383; -- CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Not while the stream chat is on, nor where replays cannot be recorded.' WHERE gamestate = 5 AND key = 384; -- CHECK_OPTIONS_SHARING_WIDGET_ENABLED

-- The first story page offers the tour; later pages hide the button.
UPDATE formitems SET tooltipDisabled = tooltipEnabled || char(13, 13) || 'Offered on the first page only.' WHERE gamestate = 51 AND key = 402; -- BTN_STORY_RUN_TUTORIAL
