-- Drought, famine, earthquake, fire and flood, and what follows them.
-- Ids are laid out per main event: the main event's id times 100 plus a
-- running number, in every table, so variable tags never swallow one another.

-- No rain since the feast of Ceres.
INSERT INTO mainevent (id, name, finished, tested) VALUES (7, 'dry well', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (701, 7, 'GET RES_COIN'),
    (702, 7, 'RAND 40 90');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (701, 7, 'No rain has fallen since the feast of Ceres. The yard well gives up mud, and the water sellers have doubled their price.');
INSERT INTO option (id, event_id, desc) VALUES
    (701, 701, 'Buy water for %VAR702 coin.'),
    (702, 701, 'Ration the water and wait for rain.'),
    (703, 701, 'Sacrifice a goat to Jupiter.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (701, 701, 'The water costs %VAR702 coin. The carts come at dawn. The men drink their fill, and the drought passes your house by, for now.'),
    (702, 702, 'The men grumble but keep to their cups. The drought settles on the city like a hot blanket.'),
    (703, 702, 'Tempers fray over every cup. Two men fight over a ladle, and the drought settles in.'),
    (704, 703, 'The goat and 10 food go on the altar. Thunder that same night. By morning every jar in the yard is brimming.'),
    (705, 703, 'The goat and 10 food go on the altar, the goat dies and the sky stays the colour of brass. Jupiter, it seems, is busy elsewhere.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (701, 7, NULL, NULL, 'IS_FALSE IN_DROUGHT'),
    (702, NULL, 701, NULL, 'IF_VAR_GREATER %VAR701 %VAR702'),
    (703, NULL, NULL, 702, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE'),
    (704, NULL, NULL, 704, 'LIKELY_IF_FAVOURED CROWD_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (701, 701, 'DECREMENT RES_COIN %VAR702'),
    (702, 701, 'INCREMENT RES_WATER 60'),
    (703, 702, 'START_DROUGHT'),
    (704, 703, 'START_DROUGHT'),
    (705, 703, 'DECREMENT GLADIATOR_MORALE 0.2'),
    (706, 704, 'DECREMENT RES_FOOD 10'),
    (707, 704, 'INCREMENT RES_WATER 40'),
    (708, 705, 'DECREMENT RES_FOOD 10'),
    (709, 705, 'START_DROUGHT');

-- Locusts in the southern fields.
INSERT INTO mainevent (id, name, finished, tested) VALUES (8, 'locusts', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (801, 8, 'GET RES_COIN'),
    (802, 8, 'GET RES_FOOD');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (801, 8, 'Locusts have stripped the fields south of the city. The grain dealers are locking their doors, and bread costs what wine did last month.');
INSERT INTO option (id, event_id, desc) VALUES
    (801, 801, 'Buy grain now, for 120 coin.'),
    (802, 801, 'Cut the men''s bread by half.'),
    (803, 801, 'Sell your grain to the hungry city.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (801, 801, 'You spend 120 coin and fill the storehouse before the prices climb. The city goes hungry; your men do not.'),
    (802, 802, 'The men go hungry and train like old women. The famine is upon the city.'),
    (803, 803, 'Desperate men pay any price for your 100 food. Your chest is full and your storehouse echoes.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (801, 8, NULL, NULL, 'IS_FALSE IN_FAMINE'),
    (802, NULL, 801, NULL, 'IF_VAR_GREATER %VAR801 120'),
    (803, NULL, 803, NULL, 'IF_VAR_GREATER %VAR802 100');
INSERT INTO command (id, outcome_id, txt) VALUES
    (801, 801, 'DECREMENT RES_COIN 120'),
    (802, 801, 'INCREMENT RES_FOOD 150'),
    (803, 801, 'START_FAMINE'),
    (804, 802, 'START_FAMINE'),
    (805, 802, 'DECREMENT GLADIATOR_MORALE 0.3'),
    (806, 803, 'DECREMENT RES_FOOD 100'),
    (807, 803, 'INCREMENT RES_COIN 250'),
    (808, 803, 'START_FAMINE');

-- An earthquake before dawn.
INSERT INTO mainevent (id, name, finished, tested) VALUES (9, 'the ground shakes', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (901, 9, 'Before dawn the ground rolls like a ship''s deck. Roof tiles rain into the yard, and a wall of the barracks leans out over the street.');
INSERT INTO option (id, event_id, desc) VALUES
    (901, 901, 'Get every man out of the barracks!'),
    (902, 901, 'Save the coin chest first.'),
    (903, 901, 'Pray to Neptune, the earth-shaker.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (901, 901, 'They tumble out into the yard half asleep. The wall comes down on empty cots.'),
    (902, 901, 'One man is too slow. When the dust settles, he lies under the stones of the wall.'),
    (903, 902, 'You drag the chest out as the roof falls in. The coin is safe. The men''s trust is not.'),
    (904, 903, 'The shaking stops, but not before the storehouse roof gives way on the grain: 40 food are lost.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (901, 9, NULL, NULL, 'IS_FALSE IN_EARTHQUAKE'),
    (902, 9, NULL, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (903, NULL, NULL, 901, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE');
INSERT INTO command (id, outcome_id, txt) VALUES
    (901, 901, 'START_EARTHQUAKE'),
    (902, 901, 'INCREMENT GLADIATOR_MORALE 0.1'),
    (903, 902, 'START_EARTHQUAKE'),
    (904, 902, 'KILL RAND_GLADIATOR'),
    (905, 903, 'START_EARTHQUAKE'),
    (906, 903, 'DECREMENT GLADIATOR_MORALE 0.3'),
    (907, 904, 'START_EARTHQUAKE'),
    (908, 904, 'DECREMENT RES_FOOD 40');

-- Fire in the tenement next door.
INSERT INTO mainevent (id, name, finished, tested) VALUES (22, 'fire next door', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2201, 22, 'Sparks from a bakery have set the tenement next door alight. The wind is blowing the flames toward your storehouse.');
INSERT INTO option (id, event_id, desc) VALUES
    (2201, 2201, 'Send the men to fight the fire.'),
    (2202, 2201, 'Soak your own roof and let it burn.'),
    (2203, 2201, 'Carry the grain out into the street.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2201, 2201, 'They form a bucket line from the fountain and beat the fire back with 40 water. The whole street cheers your house.'),
    (2202, 2201, 'They save the storehouse with 40 water, but a burning beam catches one of them across the back.'),
    (2203, 2202, '30 water keeps your roof wet and whole. The neighbours watched you do it, and they will remember.'),
    (2204, 2203, 'The fire never reaches you, but the beggars reach the grain: 30 food are gone.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2201, NULL, 2201, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (2202, NULL, NULL, 2201, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2201, 2201, 'DECREMENT RES_WATER 40'),
    (2202, 2201, 'INCREMENT CROWD_FAVOUR 0.2'),
    (2203, 2202, 'DECREMENT RES_WATER 40'),
    (2204, 2202, 'DAMAGE_RAND_GLADIATOR 60'),
    (2205, 2203, 'DECREMENT RES_WATER 30'),
    (2206, 2204, 'DECREMENT RES_FOOD 30');

-- A rain priest offers to end the drought.
INSERT INTO mainevent (id, name, finished, tested) VALUES (34, 'rain priest', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (3401, 34, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (3401, 34, 'The drought drags on. A rain priest from the hills, all beard and bells, offers to end it with a rite at your well, for 50 coin.');
INSERT INTO option (id, event_id, desc) VALUES
    (3401, 3401, 'Pay the priest.'),
    (3402, 3401, 'Send him away.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (3401, 3401, 'The priest takes 50 coin. Clouds by evening, rain by night, and the rain does not stop. The drought is over; the river rises.'),
    (3402, 3401, 'He dances, sings and leaves with your 50 coin. The sky stays empty.'),
    (3403, 3402, 'He curses your well on his way out. The men, who wanted rain, look at you sourly.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (3401, 34, NULL, NULL, 'IS_TRUE IN_DROUGHT'),
    (3402, NULL, 3401, NULL, 'IF_VAR_GREATER %VAR3401 50'),
    (3403, NULL, NULL, 3401, 'LIKELY_IF_FAVOURED CROWD_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (3401, 3401, 'DECREMENT RES_COIN 50'),
    (3402, 3401, 'START_FLOOD'),
    (3403, 3402, 'DECREMENT RES_COIN 50'),
    (3404, 3403, 'DECREMENT GLADIATOR_MORALE 0.1');

-- Looters in the ruins after the earthquake.
INSERT INTO mainevent (id, name, finished, tested) VALUES (35, 'looters', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (3501, 35, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (3501, 35, 'Since the earthquake, looters work the ruined streets by night. A gang tried your gate an hour before dawn.');
INSERT INTO option (id, event_id, desc) VALUES
    (3501, 3501, 'Post the men on the walls at night.'),
    (3502, 3501, 'Pay the Legate''s soldiers to patrol.'),
    (3503, 3501, 'Trust to the gate.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (3501, 3501, 'The looters find spears waiting. The neighbours start sleeping under your walls.'),
    (3502, 3502, 'For 50 coin a patrol passes your gate twice a night. The Legate likes being asked.'),
    (3503, 3503, 'They come back with ladders. By morning your storehouse is 50 food and 5 wine lighter.'),
    (3504, 3503, 'The gate holds. The looters try the next street, and your men sleep easier.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (3501, 35, NULL, NULL, 'IS_TRUE IN_EARTHQUAKE'),
    (3502, NULL, 3501, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (3503, NULL, 3502, NULL, 'IS_TRUE LEGATE_ALIVE'),
    (3504, NULL, 3502, NULL, 'IF_VAR_GREATER %VAR3501 50'),
    (3505, NULL, NULL, 3503, 'LIKELY_IF_NOT_FAVOURED CROWD_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (3501, 3501, 'INCREMENT CROWD_FAVOUR 0.1'),
    (3502, 3501, 'DECREMENT GLADIATOR_MORALE 0.1'),
    (3503, 3502, 'DECREMENT RES_COIN 50'),
    (3504, 3502, 'INCREMENT LEGATE_FAVOUR 0.2'),
    (3505, 3503, 'DECREMENT RES_FOOD 50'),
    (3506, 3503, 'DECREMENT RES_WINE 5'),
    (3507, 3504, 'INCREMENT GLADIATOR_MORALE 0.1');

-- The famine brings the poor to the gate.
INSERT INTO mainevent (id, name, finished, tested) VALUES (36, 'hungry gate', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (3601, 36, 'GET RES_FOOD');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (3601, 36, 'The famine drives the poor of the city to your gate. Women hold up thin children and beg for bread.');
INSERT INTO option (id, event_id, desc) VALUES
    (3601, 3601, 'Give them bread.'),
    (3602, 3601, 'Sell them bread at famine prices.'),
    (3603, 3601, 'Bar the gate.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (3601, 3601, 'You give away 50 food. They bless your house in every temple of the city. The crowd will know your name.'),
    (3602, 3602, 'Your 50 food sells at famine prices: they pay with rings, lamps and their mothers'' brooches. Your chest grows heavy.'),
    (3603, 3603, 'Stones and curses fly over the wall all night. Nobody in the barracks sleeps.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (3601, 36, NULL, NULL, 'IS_TRUE IN_FAMINE'),
    (3602, NULL, 3601, NULL, 'IF_VAR_GREATER %VAR3601 50'),
    (3603, NULL, 3602, NULL, 'IF_VAR_GREATER %VAR3601 50');
INSERT INTO command (id, outcome_id, txt) VALUES
    (3601, 3601, 'DECREMENT RES_FOOD 50'),
    (3602, 3601, 'INCREMENT CROWD_FAVOUR 0.3'),
    (3603, 3602, 'DECREMENT RES_FOOD 50'),
    (3604, 3602, 'INCREMENT RES_COIN 150'),
    (3605, 3603, 'DECREMENT GLADIATOR_MORALE 0.2');
