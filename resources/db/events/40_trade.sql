-- Coin and goods: merchants, buyers, hunters and the road. Ids are laid out
-- per main event, as in the disasters.

-- A wine merchant stranded at the gate.
INSERT INTO mainevent (id, name, finished, tested) VALUES (21, 'broken wheel', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (2101, 21, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2101, 21, 'A wine merchant''s cart has lost a wheel outside your gate. He offers his amphorae at half price if your men carry the rest to the city.');
INSERT INTO option (id, event_id, desc) VALUES
    (2101, 2101, 'Buy ten amphorae for 60 coin.'),
    (2102, 2101, 'Lend him the men for the day.'),
    (2103, 2101, 'Help yourself while he is not looking.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2101, 2101, 'For 60 coin the wine is young and rough, and there is a great deal of it.'),
    (2102, 2102, 'The men come back singing, and the merchant pays in wine.'),
    (2103, 2103, 'He counts his amphorae twice, swears at the sky and drives off none the wiser.'),
    (2104, 2103, 'He catches your steward at it. The story is all over the market by noon.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2101, NULL, 2101, NULL, 'IF_VAR_GREATER %VAR2101 60'),
    (2102, NULL, 2102, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (2103, NULL, NULL, 2103, 'LIKELY_IF_NOT_FAVOURED CROWD_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2101, 2101, 'DECREMENT RES_COIN 60'),
    (2102, 2101, 'INCREMENT RES_WINE 10'),
    (2103, 2102, 'INCREMENT RES_WINE 4'),
    (2104, 2102, 'INCREMENT GLADIATOR_MORALE 0.1'),
    (2105, 2103, 'INCREMENT RES_WINE 6'),
    (2106, 2104, 'INCREMENT RES_WINE 2'),
    (2107, 2104, 'DECREMENT MAGISTRATE_FAVOUR 0.2');

-- A rich boy wants to be a gladiator.
INSERT INTO mainevent (id, name, finished, tested) VALUES (23, 'the senator''s son', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2301, 23, 'A senator''s son, bored and rich, wants to train in your yard for a month as a real gladiator. His father will pay.');
INSERT INTO option (id, event_id, desc) VALUES
    (2301, 2301, 'Take him on, and train him gently.'),
    (2302, 2301, 'Train him as you would a slave.'),
    (2303, 2301, 'Refuse him.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2301, 2301, 'He leaves sunburnt and full of stories. His father pays well; your men resent every day of it.'),
    (2302, 2302, 'He breaks his nose in the first week and is proud of it for life. His father pays double.'),
    (2303, 2302, 'He breaks his arm and goes home crying. His father dines with the Magistrate.'),
    (2304, 2303, 'The boy sulks. His father, a friend of the Magistrate, sulks louder.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2301, NULL, NULL, 2302, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2301, 2301, 'INCREMENT RES_COIN 200'),
    (2302, 2301, 'DECREMENT GLADIATOR_MORALE 0.1'),
    (2303, 2302, 'INCREMENT RES_COIN 400'),
    (2304, 2303, 'DECREMENT MAGISTRATE_FAVOUR 0.5'),
    (2305, 2304, 'DECREMENT MAGISTRATE_FAVOUR 0.2');

-- Beast hunters with a spare lion.
INSERT INTO mainevent (id, name, finished, tested) VALUES (24, 'one lion too many', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (2401, 24, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2401, 24, 'Beast hunters back from the southern coast have one lion too many and no buyer. They will sell him cheap, 150 coin, if you take him today.');
INSERT INTO option (id, event_id, desc) VALUES
    (2401, 2401, 'Buy the lion.'),
    (2402, 2401, 'Buy him as a gift for the Legate.'),
    (2403, 2401, 'No lions.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2401, 2401, 'For 150 coin he is pulled into the yard in a cage on wheels. The men train very quietly that day.'),
    (2402, 2402, 'The lion costs 150 coin, and the Legate is delighted. He has always wanted a lion, and now he has one, and a friend.'),
    (2403, 2403, 'A rival school buys him. Your men hear him roaring all night across the river.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2401, NULL, 2401, NULL, 'IF_VAR_GREATER %VAR2401 150'),
    (2402, NULL, 2402, NULL, 'IS_TRUE LEGATE_ALIVE'),
    (2403, NULL, 2402, NULL, 'IF_VAR_GREATER %VAR2401 150');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2401, 2401, 'DECREMENT RES_COIN 150'),
    (2402, 2401, 'UNLOCK LION'),
    (2403, 2402, 'DECREMENT RES_COIN 150'),
    (2404, 2402, 'INCREMENT LEGATE_FAVOUR 1'),
    (2405, 2403, 'DECREMENT GLADIATOR_MORALE 0.1');

-- A poet sings of your best fighter.
INSERT INTO mainevent (id, name, finished, tested) VALUES (30, 'the poet', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (3001, 30, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (3001, 30, 'A poet has written verses about your best fighter, and the boys of the city sing them in the streets.');
INSERT INTO option (id, event_id, desc) VALUES
    (3001, 3001, 'Pay the poet 30 coin to write more.'),
    (3002, 3001, 'Let the man enjoy his fame.'),
    (3003, 3001, 'Have the poet write about you instead.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (3001, 3001, 'The poet takes his 30 coin. The new verses are even worse, and even more popular. The crowd knows your house.'),
    (3002, 3002, 'He walks the yard like a king all week. The others pretend not to mind.'),
    (3003, 3003, 'The verses about you are good, against all odds. The crowd laughs with you.'),
    (3004, 3003, 'Nobody sings them. Your fighters laugh behind their hands.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (3001, 30, NULL, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (3002, NULL, 3001, NULL, 'IF_VAR_GREATER %VAR3001 30'),
    (3003, NULL, NULL, 3003, 'LIKELY_IF_FAVOURED CROWD_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (3001, 3001, 'DECREMENT RES_COIN 30'),
    (3002, 3001, 'INCREMENT CROWD_FAVOUR 0.2'),
    (3003, 3002, 'INCREMENT GLADIATOR_MORALE 0.2'),
    (3004, 3003, 'INCREMENT CROWD_FAVOUR 0.1'),
    (3005, 3004, 'DECREMENT GLADIATOR_MORALE 0.1');

-- Bandits hold the coast road.
INSERT INTO mainevent (id, name, finished, tested) VALUES (31, 'bandits in the pass', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (3101, 31, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (3101, 31, 'Your cart of wine from the coast is overdue. A shepherd says bandits hold the pass and rob whatever comes through it.');
INSERT INTO option (id, event_id, desc) VALUES
    (3101, 3101, 'Send four men to clear the pass.'),
    (3102, 3101, 'Pay the Legate''s soldiers 80 coin.'),
    (3103, 3101, 'Write the cart off.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (3101, 3101, 'They come back with the cart, the bandits'' loot and a tale that grows each time.'),
    (3102, 3101, 'They bring back the cart, half of it, and a man with an arrow in his shoulder.'),
    (3103, 3102, 'The soldiers take their 80 coin and clear the pass in an afternoon. The Legate likes to see his men earn.'),
    (3104, 3103, 'The cargo is gone. You water the wine you have left and say nothing.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (3101, NULL, 3101, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (3102, NULL, NULL, 3101, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE'),
    (3103, NULL, 3102, NULL, 'IS_TRUE LEGATE_ALIVE'),
    (3104, NULL, 3102, NULL, 'IF_VAR_GREATER %VAR3101 80');
INSERT INTO command (id, outcome_id, txt) VALUES
    (3101, 3101, 'INCREMENT RES_WINE 8'),
    (3102, 3101, 'INCREMENT RES_COIN 150'),
    (3103, 3101, 'INCREMENT RES_TRAINING_POINTS 1'),
    (3104, 3102, 'INCREMENT RES_WINE 4'),
    (3105, 3102, 'DAMAGE_RAND_GLADIATOR 40'),
    (3106, 3103, 'DECREMENT RES_COIN 80'),
    (3107, 3103, 'INCREMENT RES_WINE 8'),
    (3108, 3103, 'INCREMENT LEGATE_FAVOUR 0.2'),
    (3109, 3104, 'DECREMENT GLADIATOR_MORALE 0.1');
