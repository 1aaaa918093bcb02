-- Life in the yard: freedom, runaways, drill, feasts, omens, sickness and
-- blood. Ids are laid out per main event, as in the disasters.

-- A man buys his freedom.
INSERT INTO mainevent (id, name, finished, tested) VALUES (14, 'the wooden sword', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (1401, 14, 'RAND 150 300');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1401, 14, 'One of your men has saved every coin the crowd ever threw him. He pours %VAR1401 coin on your table and asks for the wooden sword.');
INSERT INTO option (id, event_id, desc) VALUES
    (1401, 1401, 'Take the coin and free him.'),
    (1402, 1401, 'Take the coin and keep him.'),
    (1403, 1401, 'Refuse. His sword belongs to the house.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1401, 1401, 'He weeps, then laughs, then walks out of the gate a free man. The others watch him go.'),
    (1402, 1402, 'You sweep the coin into your chest. He says nothing. None of them say anything, for days.'),
    (1403, 1403, 'He picks up his coin, one piece at a time, and goes back to the yard.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1401, 14, NULL, NULL, 'IS_TRUE HAS_GLADIATORS');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1401, 1401, 'INCREMENT RES_COIN %VAR1401'),
    (1402, 1401, 'FREE_RAND_GLADIATOR'),
    (1403, 1401, 'INCREMENT GLADIATOR_MORALE 0.3'),
    (1404, 1402, 'INCREMENT RES_COIN %VAR1401'),
    (1405, 1402, 'DECREMENT GLADIATOR_MORALE 0.5'),
    (1406, 1403, 'DECREMENT GLADIATOR_MORALE 0.2');

-- Two men caught running.
INSERT INTO mainevent (id, name, finished, tested) VALUES (16, 'over the wall', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1601, 16, 'Two of your men were caught climbing the wall at night with a rope of knotted blankets. The whole yard waits to see what you will do.');
INSERT INTO option (id, event_id, desc) VALUES
    (1601, 1601, 'Put one to death as an example.'),
    (1602, 1601, 'Flog them both.'),
    (1603, 1601, 'Let it pass, this once.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1601, 1601, 'It is done at noon, in front of them all. Nobody climbs the wall again.'),
    (1602, 1602, 'Twenty lashes each. They will not run for a while, or walk straight.'),
    (1603, 1603, 'They are ashamed, and grateful. The yard is quieter than it has been in months.'),
    (1604, 1603, 'They go over the wall again the next night, and this time nobody catches them.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1601, 16, NULL, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (1602, NULL, NULL, 1603, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1601, 1601, 'KILL RAND_GLADIATOR'),
    (1602, 1601, 'DECREMENT GLADIATOR_MORALE 0.3'),
    (1603, 1602, 'DAMAGE_RAND_GLADIATOR 40'),
    (1604, 1602, 'DAMAGE_RAND_GLADIATOR 40'),
    (1605, 1603, 'INCREMENT GLADIATOR_MORALE 0.3'),
    (1606, 1604, 'FREE_RAND_GLADIATOR');

-- A rival school's challenge.
INSERT INTO mainevent (id, name, finished, tested) VALUES (17, 'a challenge in the forum', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (1701, 17, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1701, 17, 'A rival lanista''s champion struts through the forum, calling your men cowards. His master offers a bout for a purse of 100 coin.');
INSERT INTO option (id, event_id, desc) VALUES
    (1701, 1701, 'Accept the challenge.'),
    (1702, 1701, 'Decline. Your men fight in the arena.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1701, 1701, 'Your man puts the champion in the dust in front of half the city. The purse is yours.'),
    (1702, 1701, 'Your man is carried home on a door. The rival lanista counts your 100 coin in the street.'),
    (1703, 1702, 'The men hear the word coward in every tavern, and take it badly.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1701, 17, NULL, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (1702, NULL, 1701, NULL, 'IF_VAR_GREATER %VAR1701 100'),
    (1703, NULL, NULL, 1701, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1701, 1701, 'ARENA'),
    (1702, 1701, 'INCREMENT RES_COIN 100'),
    (1703, 1701, 'INCREMENT CROWD_FAVOUR 0.2'),
    (1704, 1702, 'ARENA'),
    (1705, 1702, 'DECREMENT RES_COIN 100'),
    (1706, 1702, 'DAMAGE_RAND_GLADIATOR 50'),
    (1707, 1703, 'DECREMENT GLADIATOR_MORALE 0.2');

-- The Doctore asks for a week of hard drill.
INSERT INTO mainevent (id, name, finished, tested) VALUES (18, 'lead swords', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (1801, 18, 'GET RES_FOOD');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1801, 18, 'Your Doctore wants a week of hard drill, dawn to dusk, with wooden swords weighted with lead.');
INSERT INTO option (id, event_id, desc) VALUES
    (1801, 1801, 'Let him drive them.'),
    (1802, 1801, 'Drill them, but feed them meat.'),
    (1803, 1801, 'Give them a week of rest.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1801, 1801, 'By the seventh day they move like one man. One of them will not move at all for a while.'),
    (1802, 1802, 'Meat every night and iron every day: 40 food. They grumble less than you feared.'),
    (1803, 1803, 'The men sleep, bathe and mend. The Doctore calls you soft, to your face.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1801, 18, NULL, NULL, 'IS_TRUE HAS_DOCTORE'),
    (1802, 18, NULL, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (1803, NULL, 1802, NULL, 'IF_VAR_GREATER %VAR1801 40');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1801, 1801, 'INCREMENT RES_TRAINING_POINTS 3'),
    (1802, 1801, 'DAMAGE_RAND_GLADIATOR 20'),
    (1803, 1802, 'INCREMENT RES_TRAINING_POINTS 2'),
    (1804, 1802, 'DECREMENT RES_FOOD 40'),
    (1805, 1803, 'HEAL_ALL_GLADIATORS'),
    (1806, 1803, 'INCREMENT GLADIATOR_MORALE 0.2');

-- Masters serve their slaves for a day.
INSERT INTO mainevent (id, name, finished, tested) VALUES (19, 'feast of Saturn', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1901, 19, 'The feast of Saturn is here. Custom says that for one day the masters serve their slaves at table.');
INSERT INTO option (id, event_id, desc) VALUES
    (1901, 1901, 'Serve them yourself, wine and all.'),
    (1902, 1901, 'A modest feast, and no master at table.'),
    (1903, 1901, 'Work, as on any other day.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1901, 1901, 'You pour, they drink their way through 10 wine and 30 food, and somebody sings about your mother. They will die for you now.'),
    (1902, 1902, 'Bread and olives, 20 food in all. The men are content, if not moved.'),
    (1903, 1903, 'The drill goes on while the whole city feasts. The men sweat and hate you.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1901, 19, NULL, NULL, 'IS_TRUE HAS_GLADIATORS');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1901, 1901, 'DECREMENT RES_WINE 10'),
    (1902, 1901, 'DECREMENT RES_FOOD 30'),
    (1903, 1901, 'INCREMENT GLADIATOR_MORALE 0.4'),
    (1904, 1902, 'DECREMENT RES_FOOD 20'),
    (1905, 1902, 'INCREMENT GLADIATOR_MORALE 0.1'),
    (1906, 1903, 'INCREMENT RES_TRAINING_POINTS 1'),
    (1907, 1903, 'DECREMENT GLADIATOR_MORALE 0.3');

-- Omens at dawn.
INSERT INTO mainevent (id, name, finished, tested) VALUES (20, 'the raven', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (2001, 20, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2001, 20, 'A raven settles on your gate at dawn and will not be moved. A soothsayer in the street offers to read the omens for 20 coin.');
INSERT INTO option (id, event_id, desc) VALUES
    (2001, 2001, 'Pay him to read the liver.'),
    (2002, 2001, 'Chase the soothsayer off.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2001, 2001, 'He takes 20 coin for it. The liver is clean and bright. The men train as if Mars himself were watching.'),
    (2002, 2001, 'He takes 20 coin for it. The liver is spotted black. The men whisper about it all week.'),
    (2003, 2002, 'He spits on your doorstep and curses your well. That night the water tastes of iron, and 15 water must be poured away.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2001, NULL, 2001, NULL, 'IF_VAR_GREATER %VAR2001 20'),
    (2002, NULL, NULL, 2001, 'LIKELY_IF_FAVOURED CROWD_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2001, 2001, 'DECREMENT RES_COIN 20'),
    (2002, 2001, 'INCREMENT GLADIATOR_MORALE 0.3'),
    (2003, 2002, 'DECREMENT RES_COIN 20'),
    (2004, 2002, 'DECREMENT GLADIATOR_MORALE 0.2'),
    (2005, 2003, 'DECREMENT RES_WATER 15');

-- A noblewoman asks for one of your men.
INSERT INTO mainevent (id, name, finished, tested) VALUES (28, 'the veiled lady', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2801, 28, 'A veiled lady has come to your gate after dark, asking for one of your men by name. Her husband sits on the city council.');
INSERT INTO option (id, event_id, desc) VALUES
    (2801, 2801, 'Let her in, for 80 coin.'),
    (2802, 2801, 'Turn her away.'),
    (2803, 2801, 'Send word to her husband.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2801, 2801, 'She pays in gold and leaves before dawn. Her favourite struts all week.'),
    (2802, 2801, 'Her husband finds out. He is the Magistrate''s cousin, and he talks.'),
    (2803, 2802, 'The man she asked for sulks for a week and trains like a sack of turnips.'),
    (2804, 2803, 'The husband is grateful, and tells the Magistrate so. Your men call you a hen.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2801, 28, NULL, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (2802, NULL, NULL, 2801, 'LIKELY_IF_FAVOURED MAGISTRATE_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2801, 2801, 'INCREMENT RES_COIN 80'),
    (2802, 2801, 'INCREMENT GLADIATOR_MORALE 0.2'),
    (2803, 2802, 'INCREMENT RES_COIN 80'),
    (2804, 2802, 'DECREMENT MAGISTRATE_FAVOUR 0.5'),
    (2805, 2803, 'DECREMENT GLADIATOR_MORALE 0.1'),
    (2806, 2804, 'INCREMENT MAGISTRATE_FAVOUR 0.3'),
    (2807, 2804, 'DECREMENT GLADIATOR_MORALE 0.2');

-- A wasting cough in the tenements.
INSERT INTO mainevent (id, name, finished, tested) VALUES (29, 'the cough', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2901, 29, 'A wasting cough is spreading through the tenements. Two of your men have it, and the rest sleep with their faces to the wall.');
INSERT INTO option (id, event_id, desc) VALUES
    (2901, 2901, 'Have the Medicus keep them apart.'),
    (2902, 2901, 'Burn incense to Apollo.'),
    (2903, 2901, 'Sell the sicker man before it spreads.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2901, 2901, 'For 20 coin the Medicus burns sulphur in the barracks and doses everyone. The cough goes no further.'),
    (2902, 2902, 'The incense costs 10 coin. The cough passes in a week. Apollo, it seems, likes incense.'),
    (2903, 2902, 'The cough takes one of them. He is buried outside the walls, as the law demands.'),
    (2904, 2903, 'A quarry master takes him for a song and asks no questions.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2901, 29, NULL, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (2902, NULL, 2901, NULL, 'IS_TRUE HAS_MEDICUS'),
    (2903, NULL, NULL, 2902, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2901, 2901, 'DECREMENT RES_COIN 20'),
    (2902, 2901, 'HEAL_ALL_GLADIATORS'),
    (2903, 2902, 'DECREMENT RES_COIN 10'),
    (2904, 2902, 'HEAL_ALL_GLADIATORS'),
    (2905, 2903, 'KILL RAND_GLADIATOR'),
    (2906, 2904, 'FREE_RAND_GLADIATOR'),
    (2907, 2904, 'INCREMENT RES_COIN 40'),
    (2908, 2904, 'INCREMENT STAT_MEN_SOLD');

-- Dicing for the bread.
INSERT INTO mainevent (id, name, finished, tested) VALUES (32, 'loaded dice', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (3201, 32, 'Your men have been dicing for their bread. One of them has won everyone''s share for a week, and the yard is close to a riot.');
INSERT INTO option (id, event_id, desc) VALUES
    (3201, 3201, 'Make him share it out.'),
    (3202, 3201, 'Let him keep his winnings.'),
    (3203, 3201, 'Take the dice, and the bread.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (3201, 3201, 'He shares, with bad grace. The others call it justice.'),
    (3202, 3202, 'He eats like a prince while the others watch. Someone will hurt him soon.'),
    (3203, 3203, 'The bread goes back into your storehouse. Nobody thanks you.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (3201, 32, NULL, NULL, 'IS_TRUE HAS_GLADIATORS');
INSERT INTO command (id, outcome_id, txt) VALUES
    (3201, 3201, 'INCREMENT GLADIATOR_MORALE 0.1'),
    (3202, 3202, 'DECREMENT GLADIATOR_MORALE 0.3'),
    (3203, 3203, 'INCREMENT RES_FOOD 20'),
    (3204, 3203, 'DECREMENT GLADIATOR_MORALE 0.1');

-- Funeral games for an old champion.
INSERT INTO mainevent (id, name, finished, tested) VALUES (33, 'funeral games', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (3301, 33, 'An old champion of the city has died. His family asks your house to give games at his tomb, as was the custom in their grandfathers'' day.');
INSERT INTO option (id, event_id, desc) VALUES
    (3301, 3301, 'Send two pairs to fight at the tomb.'),
    (3302, 3301, 'To the death, as in the old days.'),
    (3303, 3301, 'Send flowers and your regrets.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (3301, 3301, 'Blood is spilled for the dead man, but nobody dies. The family pays and the crowd approves.'),
    (3302, 3302, 'The old way is paid in full. One of your men goes into the tomb with the champion.'),
    (3303, 3303, 'The family are friends of the Magistrate. Your flowers are not enough.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (3301, 33, NULL, NULL, 'IS_TRUE HAS_GLADIATORS');
INSERT INTO command (id, outcome_id, txt) VALUES
    (3301, 3301, 'ARENA'),
    (3302, 3301, 'DAMAGE_RAND_GLADIATOR 30'),
    (3303, 3301, 'INCREMENT RES_COIN 80'),
    (3304, 3301, 'INCREMENT CROWD_FAVOUR 0.2'),
    (3305, 3302, 'ARENA'),
    (3306, 3302, 'KILL RAND_GLADIATOR'),
    (3307, 3302, 'INCREMENT RES_COIN 250'),
    (3308, 3302, 'INCREMENT CROWD_FAVOUR 0.4'),
    (3309, 3303, 'DECREMENT MAGISTRATE_FAVOUR 0.2');
