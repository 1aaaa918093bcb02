-- The scripted events of the school's year. Ids are written out because
-- SUBEVENT commands name event ids and the texts name variables by id
-- ("%VAR" and the id). Each main event's variable ids share a prefix of their
-- own that no other of its ids starts with, so no tag swallows another.

-- A travelling merchant and his miracle balm.
INSERT INTO mainevent (id, name, finished, tested) VALUES (1, 'merchant balm', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (1, 1, 'RAND 40 80'),
    (2, 1, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1, 1, 'A Syrian merchant with rings on every finger is waiting in your yard. He offers a jar of balm that, he swears by three gods, closes any wound overnight. He asks %VAR1 coin for it.');
INSERT INTO option (id, event_id, desc) VALUES
    (1, 1, 'Pay the man his %VAR1 coin.'),
    (2, 1, 'Send him on his way.'),
    (3, 1, 'Have the men throw him out by his beard.');
INSERT INTO req (id, option_id, txt) VALUES
    (1, 1, 'IF_VAR_GREATER %VAR2 %VAR1');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1, 1, 'The balm costs you %VAR1 coin. It stinks of pine tar and old fish, but the cuts and bruises of the yard close by morning. The men rub it in each other''s backs and laugh.'),
    (2, 1, 'By morning the balm has done nothing but draw flies. The merchant is long gone, and so are your %VAR1 coin.'),
    (3, 2, 'He curses your house in three languages and leaves with his jar. The men make the sign against the evil eye for days.'),
    (4, 3, 'The men enjoy it rather more than they should. The street will talk about it for days.');
INSERT INTO req (id, outcome_id, txt) VALUES
    (2, 1, 'LIKELY_IF_FAVOURED CROWD_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1, 1, 'DECREMENT RES_COIN %VAR1'),
    (2, 1, 'HEAL_ALL_GLADIATORS'),
    (3, 2, 'DECREMENT RES_COIN %VAR1'),
    (4, 4, 'INCREMENT GLADIATOR_MORALE 0.2'),
    (5, 3, 'DECREMENT GLADIATOR_MORALE 0.1');

-- A fever in the barracks.
INSERT INTO mainevent (id, name, finished, tested) VALUES (2, 'fever', 1, 1);
INSERT INTO req (id, mainevent_id, txt) VALUES
    (3, 2, 'IS_TRUE HAS_GLADIATORS');
INSERT INTO var (id, mainevent_id, txt) VALUES
    (21, 2, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (21, 2, 'One of your men wakes burning with fever. He talks to his mother, who is not there, and the others keep their distance from his cot.');
INSERT INTO option (id, event_id, desc) VALUES
    (21, 21, 'Call your Medicus.'),
    (22, 21, 'Buy herbs at the market for 30 coin.'),
    (23, 21, 'Leave him to the gods.');
INSERT INTO req (id, option_id, txt) VALUES
    (21, 21, 'IS_TRUE HAS_MEDICUS'),
    (22, 22, 'IF_VAR_GREATER %VAR21 30');
INSERT INTO outcome (id, option_id, desc) VALUES
    (21, 21, 'The Medicus bleeds him, mutters over him and forbids him wine. By nightfall the fever breaks, and the whole barracks sleeps better for it.'),
    (22, 22, 'The herbs cost 30 coin, and the herb woman knew her trade. The fever breaks on the second night.'),
    (23, 22, 'The herbs cost 30 coin and do nothing but make him retch. The fever runs its course and leaves him weak as a kitten.'),
    (24, 23, 'The gods are not kind. He lives, but the fever has eaten the strength from his arms.'),
    (25, 23, 'He sweats it out alone and walks into the yard on the third day, thinner and very hungry.');
INSERT INTO req (id, outcome_id, txt) VALUES
    (23, 22, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE'),
    (24, 24, 'LIKELY_IF_NOT_FAVOURED GLADIATOR_MORALE');
INSERT INTO command (id, outcome_id, txt) VALUES
    (21, 21, 'HEAL_ALL_GLADIATORS'),
    (22, 22, 'DECREMENT RES_COIN 30'),
    (23, 22, 'HEAL_ALL_GLADIATORS'),
    (24, 23, 'DECREMENT RES_COIN 30'),
    (25, 23, 'DAMAGE_RAND_GLADIATOR 25%'),
    (26, 24, 'DAMAGE_RAND_GLADIATOR 50'),
    (27, 25, 'DAMAGE_RAND_GLADIATOR');

-- A storm off the sea and a rising river.
INSERT INTO mainevent (id, name, finished, tested) VALUES (3, 'storm', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (31, 3, 'RAND 20 60');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (31, 3, 'Black clouds roll in from the sea. By midnight the river is over its banks and creeping toward your storehouse.');
INSERT INTO option (id, event_id, desc) VALUES
    (31, 31, 'Carry the grain to the upper floor.'),
    (32, 31, 'Send the men out to dig a ditch.'),
    (33, 31, 'Pour wine for Neptune and go back to bed.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (31, 31, 'You save most of it. The river still takes %VAR31 food from the storehouse.'),
    (32, 32, 'They dig through the night, up to their knees in mud, and the water turns aside. They will boast of it for a month.'),
    (33, 32, 'The ditch fills faster than they can dig it. By dawn the river has the yard.'),
    (34, 33, 'You pour 2 wine into the river. Neptune, it seems, was drinking elsewhere. You wake to water lapping at the doorstep.');
INSERT INTO req (id, outcome_id, txt) VALUES
    (31, 32, 'LIKELY_IF_FAVOURED GLADIATOR_MORALE');
INSERT INTO command (id, outcome_id, txt) VALUES
    (31, 31, 'DECREMENT RES_FOOD %VAR31'),
    (32, 32, 'INCREMENT GLADIATOR_MORALE 0.2'),
    (33, 33, 'START_FLOOD'),
    (34, 33, 'DECREMENT GLADIATOR_MORALE 0.1'),
    (35, 34, 'DECREMENT RES_WINE 2'),
    (36, 34, 'START_FLOOD');

-- The Legate wants a champion of his own.
INSERT INTO mainevent (id, name, finished, tested) VALUES (4, 'legate patronage', 1, 1);
INSERT INTO req (id, mainevent_id, txt) VALUES
    (41, 4, 'IS_TRUE HAS_GLADIATORS');
INSERT INTO var (id, mainevent_id, txt) VALUES
    (41, 4, 'RAND 100 200');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (41, 4, 'A slave in the Legate''s colours is at your gate. His master has watched your men fight and wishes to sponsor one of them, for a share of the glory.'),
    (42, 4, 'The answer comes back before dark: the Legate will pay %VAR41 coin, once, and he will remember the price.');
INSERT INTO option (id, event_id, desc) VALUES
    (41, 41, 'Accept the Legate''s patronage.'),
    (42, 41, 'Tell him your men are not for sale.'),
    (43, 41, 'Ask for coin instead.'),
    (44, 42, 'Take the %VAR41 coin.'),
    (45, 42, 'Send the slave back empty-handed.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (41, 41, 'The Legate''s man walks the yard, looks your fighters over like horses at a fair, and points.'),
    (42, 42, 'The slave bows stiffly. The Legate will hear every word of this.'),
    (43, 43, 'The slave says he will carry your message, and runs.'),
    (44, 44, 'The coin is counted out on your table. The slave does not look at you as he leaves.'),
    (45, 45, 'The slave shrugs. What the great do is no business of his.');
INSERT INTO command (id, outcome_id, txt) VALUES
    (41, 41, 'LEGATE_PATRONAGE_RAND_GLADIATOR'),
    (42, 42, 'DECREMENT LEGATE_FAVOUR 1'),
    (43, 43, 'SUBEVENT 42'),
    (44, 44, 'INCREMENT RES_COIN %VAR41'),
    (45, 44, 'DECREMENT LEGATE_FAVOUR 0.5'),
    (46, 45, 'DECREMENT LEGATE_FAVOUR 0.5');

-- A slaver's wagon at the gate.
INSERT INTO mainevent (id, name, finished, tested) VALUES (5, 'slaver', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (51, 5, 'RAND 150 250'),
    (52, 5, 'GET RES_COIN'),
    (53, 5, 'RAND 300 400');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (51, 5, 'A slaver''s wagon stops at your gate. Among the chained men is a scarred northerner who stares at your yard as if he already owns it. In a cage at the back something large is growling.');
INSERT INTO option (id, event_id, desc) VALUES
    (51, 51, 'Buy the northerner for %VAR51 coin.'),
    (52, 51, 'Take the cheapest of them, for 40 coin.'),
    (53, 51, 'Buy whatever is in the cage, for %VAR53 coin.'),
    (54, 51, 'Wave the wagon on.');
INSERT INTO req (id, option_id, txt) VALUES
    (51, 51, 'IF_VAR_GREATER %VAR52 %VAR51'),
    (52, 52, 'IF_VAR_GREATER %VAR52 40'),
    (53, 53, 'IF_VAR_LESS %VAR53 %VAR52');
INSERT INTO outcome (id, option_id, desc) VALUES
    (51, 51, 'He costs you %VAR51 coin. The chains come off in your yard. He looks at the training posts, then at you, and says nothing at all.'),
    (52, 52, 'The slaver takes his 40 coin and throws in a blessing for free. The man himself looks as if he has never held anything heavier than a spoon.'),
    (53, 53, 'The cage costs you %VAR53 coin. It holds a lion, thin and furious. Your men find reasons to train at the far end of the yard.'),
    (54, 54, 'The wagon rattles on toward the city. Your men, glad of no new mouths at their table, are cheerful at supper.');
INSERT INTO command (id, outcome_id, txt) VALUES
    (51, 51, 'DECREMENT RES_COIN %VAR51'),
    (52, 51, 'UNLOCK GLADIATOR'),
    (53, 52, 'DECREMENT RES_COIN 40'),
    (54, 52, 'UNLOCK SLAVE'),
    (55, 53, 'DECREMENT RES_COIN %VAR53'),
    (56, 53, 'UNLOCK LION'),
    (57, 54, 'INCREMENT GLADIATOR_MORALE 0.1');

-- The Magistrate's servant in his cups.
INSERT INTO mainevent (id, name, finished, tested) VALUES (6, 'loose tongue', 1, 1);
INSERT INTO req (id, mainevent_id, txt) VALUES
    (61, 6, 'IS_FALSE MAGISTRATE_SECRET');
INSERT INTO var (id, mainevent_id, txt) VALUES
    (61, 6, 'RAND 1 5');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (61, 6, 'Late at night a servant of the Magistrate stumbles into your kitchen, far gone in wine, and starts to talk about his master.');
INSERT INTO option (id, event_id, desc) VALUES
    (61, 61, 'Pour him another cup.'),
    (62, 61, 'Have your Agent ask the questions.'),
    (63, 61, 'Send him home with a guard.');
INSERT INTO req (id, option_id, txt) VALUES
    (62, 62, 'IS_TRUE HAS_AGENT');
INSERT INTO outcome (id, option_id, desc) VALUES
    (61, 61, 'After %VAR61 more cups of your wine he tells you where the Magistrate spends his nights, and with whom.'),
    (62, 61, 'After 3 more cups of your wine he starts to say something about the Magistrate''s wife, then thinks better of it and weeps instead.'),
    (63, 61, 'He drinks %VAR61 more cups of your wine and falls asleep under the table before saying anything useful.'),
    (64, 62, 'Your Agent listens, nods and refills the cup. By dawn you know more about the Magistrate than his wife does.'),
    (65, 63, 'The Magistrate hears that you looked after his man.');
INSERT INTO req (id, outcome_id, txt) VALUES
    (63, 61, 'IF_VAR_GREATER %VAR61 4'),
    (64, 62, 'IF_VAR_EQ %VAR61 3');
INSERT INTO command (id, outcome_id, txt) VALUES
    (61, 61, 'DECREMENT RES_WINE %VAR61'),
    (62, 61, 'UNLOCK SECRET_MAGISTRATE'),
    (63, 62, 'DECREMENT RES_WINE 3'),
    (64, 62, 'INCREMENT MAGISTRATE_FAVOUR 0.2'),
    (65, 63, 'DECREMENT RES_WINE %VAR61'),
    (66, 64, 'UNLOCK SECRET_MAGISTRATE'),
    (67, 65, 'INCREMENT MAGISTRATE_FAVOUR 0.5');
