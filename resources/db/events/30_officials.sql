-- The Legate and the Magistrate: patronage, taxes, marriages, secrets and
-- poison. Ids are laid out per main event, as in the disasters.

-- The Legate's freedman sells his master's secret.
INSERT INTO mainevent (id, name, finished, tested) VALUES (10, 'grain letters', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (1001, 10, 'GET RES_COIN'),
    (1002, 10, 'RAND 80 160');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1001, 10, 'A freedman of the Legate asks for a quiet word. His master, he says, sells the legions'' grain in the city. Proof will cost you.');
INSERT INTO option (id, event_id, desc) VALUES
    (1001, 1001, 'Pay him %VAR1002 coin for the letters.'),
    (1002, 1001, 'Have your Agent follow him home.'),
    (1003, 1001, 'Tell the Legate of his servant''s offer.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1001, 1001, 'The %VAR1002 coin buy sealed letters, in the Legate''s own hand. You hide them under a floor tile in your room.'),
    (1002, 1002, 'Your Agent follows him to a warehouse by the river and comes back with a ledger that could hang a Legate.'),
    (1003, 1002, 'The freedman spots your Agent and runs. By nightfall the Legate knows someone was asking.'),
    (1004, 1003, 'The Legate thanks you coldly. The freedman is never seen in the city again.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1001, 10, NULL, NULL, 'IS_TRUE LEGATE_ALIVE'),
    (1002, 10, NULL, NULL, 'IS_FALSE LEGATE_SECRET'),
    (1003, NULL, 1001, NULL, 'IF_VAR_GREATER %VAR1001 %VAR1002'),
    (1004, NULL, 1002, NULL, 'IS_TRUE HAS_AGENT'),
    (1005, NULL, NULL, 1002, 'LIKELY_IF_NOT_FAVOURED LEGATE_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1001, 1001, 'DECREMENT RES_COIN %VAR1002'),
    (1002, 1001, 'UNLOCK SECRET_LEGATE'),
    (1003, 1002, 'UNLOCK SECRET_LEGATE'),
    (1004, 1003, 'DECREMENT LEGATE_FAVOUR 0.3'),
    (1005, 1004, 'INCREMENT LEGATE_FAVOUR 0.5');

-- The Magistrate wants a champion in his colours.
INSERT INTO mainevent (id, name, finished, tested) VALUES (11, 'the Magistrate''s colours', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1101, 11, 'The Magistrate stands for office again and wants the crowd to shout his name. He asks to sponsor one of your men in the coming games.');
INSERT INTO option (id, event_id, desc) VALUES
    (1101, 1101, 'Accept, with thanks.'),
    (1102, 1101, 'Ask for a gift of coin as well.'),
    (1103, 1101, 'Refuse. Your men fight for your house.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1101, 1101, 'The Magistrate''s seal is pressed into the wax. One of your men now fights in his colours.'),
    (1102, 1102, 'He laughs and pays. A man who asks boldly, he says, is a man worth backing.'),
    (1103, 1102, 'His smile goes thin. He sponsors your man, but he will not forget your greed.'),
    (1104, 1103, 'The Magistrate''s clerk writes something down. You are fairly sure it is your name.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1101, 11, NULL, NULL, 'IS_TRUE MAGISTRATE_ALIVE'),
    (1102, 11, NULL, NULL, 'IS_TRUE HAS_GLADIATORS'),
    (1103, NULL, NULL, 1102, 'LIKELY_IF_FAVOURED MAGISTRATE_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1101, 1101, 'MAGISTRATE_PATRONAGE_RAND_GLADIATOR'),
    (1102, 1102, 'MAGISTRATE_PATRONAGE_RAND_GLADIATOR'),
    (1103, 1102, 'INCREMENT RES_COIN 100'),
    (1104, 1103, 'MAGISTRATE_PATRONAGE_RAND_GLADIATOR'),
    (1105, 1103, 'DECREMENT MAGISTRATE_FAVOUR 0.5'),
    (1106, 1104, 'DECREMENT MAGISTRATE_FAVOUR 1');

-- The Magistrate's steward brings poison for the Legate.
INSERT INTO mainevent (id, name, finished, tested) VALUES (12, 'the vial', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1201, 12, 'The Magistrate''s steward brings a small clay vial. The Legate dines with you in three days; the city would be grateful if he never rose.');
INSERT INTO option (id, event_id, desc) VALUES
    (1201, 1201, 'Pour the vial into the Legate''s cup.'),
    (1202, 1201, 'Warn the Legate.'),
    (1203, 1201, 'Smash the vial and say nothing.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1201, 1201, 'The Legate clutches his throat at the second course. A chest of coin arrives from the Magistrate, with no letter.'),
    (1202, 1201, 'The Legate dies at your table, and the Magistrate swears he never knew you. The whole city whispers your name.'),
    (1203, 1202, 'The Legate''s guards drag the steward away in chains. The Legate will remember this, and so will the Magistrate.'),
    (1204, 1203, 'The Magistrate takes your silence for a refusal. It is one.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1201, 12, NULL, NULL, 'IS_TRUE LEGATE_ALIVE'),
    (1202, 12, NULL, NULL, 'IS_TRUE MAGISTRATE_ALIVE'),
    (1203, NULL, NULL, 1201, 'LIKELY_IF_FAVOURED MAGISTRATE_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1201, 1201, 'KILL LEGATE'),
    (1202, 1201, 'INCREMENT RES_COIN 300'),
    (1203, 1201, 'INCREMENT MAGISTRATE_FAVOUR 1'),
    (1204, 1202, 'KILL LEGATE'),
    (1205, 1202, 'DECREMENT MAGISTRATE_FAVOUR 0.5'),
    (1206, 1203, 'INCREMENT LEGATE_FAVOUR 1'),
    (1207, 1203, 'DECREMENT MAGISTRATE_FAVOUR 1'),
    (1208, 1204, 'DECREMENT MAGISTRATE_FAVOUR 0.5');

-- What to do with the Magistrate's secret.
INSERT INTO mainevent (id, name, finished, tested) VALUES (13, 'the Magistrate''s fall', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1301, 13, 'You still hold the Magistrate''s secret. The Legate''s men would pay to read it, and the Magistrate''s rivals would pay more.');
INSERT INTO option (id, event_id, desc) VALUES
    (1301, 1301, 'Send the secret to the Legate.'),
    (1302, 1301, 'Sell it to his rivals for 400 coin.'),
    (1303, 1301, 'Show the Magistrate what you hold.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1301, 1301, 'Within the week the Magistrate is stripped of office and sent to an island. The Legate remembers his friends.'),
    (1302, 1302, 'The rivals pay in gold and move fast. The Magistrate is gone before the Ides.'),
    (1303, 1303, 'He goes pale, then very generous. His favour is yours for as long as he fears you.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1301, 13, NULL, NULL, 'IS_TRUE MAGISTRATE_ALIVE'),
    (1302, 13, NULL, NULL, 'IS_TRUE MAGISTRATE_SECRET');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1301, 1301, 'KILL MAGISTRATE'),
    (1302, 1301, 'DECREMENT MAGISTRATE_SECRET 1'),
    (1303, 1301, 'INCREMENT LEGATE_FAVOUR 1'),
    (1304, 1302, 'KILL MAGISTRATE'),
    (1305, 1302, 'DECREMENT MAGISTRATE_SECRET 1'),
    (1306, 1302, 'INCREMENT RES_COIN 400'),
    (1307, 1303, 'INCREMENT MAGISTRATE_FAVOUR 1'),
    (1308, 1303, 'INCREMENT RES_COIN 150');

-- The Legate comes for his letters.
INSERT INTO mainevent (id, name, finished, tested) VALUES (15, 'soldiers at the gate', 1, 1);
INSERT INTO event (id, mainevent_id, desc) VALUES
    (1501, 15, 'Soldiers surround your gate. The Legate knows you hold his letters. Hand them over, he says, or stand trial for treason.');
INSERT INTO option (id, event_id, desc) VALUES
    (1501, 1501, 'Hand over the letters.'),
    (1502, 1501, 'Threaten to send copies to the city.'),
    (1503, 1501, 'Bar the gate and arm the men.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (1501, 1501, 'The Legate burns them himself, in your own brazier. Then he smiles, which is worse.'),
    (1502, 1502, 'He weighs you a long while, then calls off his men and leaves a purse. He needs you alive, for now.'),
    (1503, 1502, 'He has you seized that night. The trial is short and the sentence is the beasts. Your house ends with you.'),
    (1504, 1503, 'Your men hold the gate until dawn, and one of them dies on it. The soldiers withdraw; the Legate does not forget.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (1501, 15, NULL, NULL, 'IS_TRUE LEGATE_ALIVE'),
    (1502, 15, NULL, NULL, 'IS_TRUE LEGATE_SECRET'),
    (1503, NULL, NULL, 1502, 'LIKELY_IF_FAVOURED LEGATE_FAVOUR'),
    (1504, NULL, 1503, NULL, 'IS_TRUE HAS_GLADIATORS');
INSERT INTO command (id, outcome_id, txt) VALUES
    (1501, 1501, 'DECREMENT LEGATE_SECRET 1'),
    (1502, 1501, 'DECREMENT LEGATE_FAVOUR 0.5'),
    (1503, 1502, 'INCREMENT RES_COIN 200'),
    (1504, 1503, 'DEATH'),
    (1505, 1504, 'KILL RAND_GLADIATOR'),
    (1506, 1504, 'DECREMENT LEGATE_FAVOUR 1');

-- The Legate sells captives from the frontier.
INSERT INTO mainevent (id, name, finished, tested) VALUES (25, 'captives from the frontier', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (2501, 25, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2501, 25, 'The Legate''s cohorts are back from the frontier with captives. He offers you three for the price of two: 120 coin.');
INSERT INTO option (id, event_id, desc) VALUES
    (2501, 2501, 'Buy all three.'),
    (2502, 2501, 'Buy only the scarred one, for 60.'),
    (2503, 2501, 'Decline politely.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2501, 2501, 'The three cost 120 coin. Two are farm boys; the third has a soldier''s scars. The Legate is pleased to do business.'),
    (2502, 2502, 'For 60 coin he walks into the yard, picks up a wooden sword and weighs it like an old friend.'),
    (2503, 2503, 'The Legate''s man shrugs. The Legate does not like to be refused, however politely.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2501, 25, NULL, NULL, 'IS_TRUE LEGATE_ALIVE'),
    (2502, NULL, 2501, NULL, 'IF_VAR_GREATER %VAR2501 120'),
    (2503, NULL, 2502, NULL, 'IF_VAR_GREATER %VAR2501 60');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2501, 2501, 'DECREMENT RES_COIN 120'),
    (2502, 2501, 'UNLOCK SLAVE'),
    (2503, 2501, 'UNLOCK SLAVE'),
    (2504, 2501, 'UNLOCK GLADIATOR'),
    (2505, 2501, 'INCREMENT LEGATE_FAVOUR 0.2'),
    (2506, 2502, 'DECREMENT RES_COIN 60'),
    (2507, 2502, 'UNLOCK GLADIATOR'),
    (2508, 2503, 'DECREMENT LEGATE_FAVOUR 0.2');

-- The Legate proposes a marriage.
INSERT INTO mainevent (id, name, finished, tested) VALUES (26, 'a match for your daughter', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (2601, 26, 'GET RES_COIN');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2601, 26, 'The Legate proposes that your daughter marry his nephew, a tribune with good teeth and bad debts. The dowry would be 100 coin.');
INSERT INTO option (id, event_id, desc) VALUES
    (2601, 2601, 'Agree, and pay the dowry.'),
    (2602, 2601, 'Say she is promised elsewhere.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2601, 2601, 'The dowry is 100 coin. The wedding is loud and the wine is poor. Your house is bound to the Legate''s.'),
    (2602, 2602, 'The Legate says he hopes the other family is worth it. He does not sound as if he hopes so.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2601, 26, NULL, NULL, 'IS_TRUE LEGATE_ALIVE'),
    (2602, 26, NULL, NULL, 'IS_TRUE DAUGHTER_ALIVE'),
    (2603, 26, NULL, NULL, 'IS_FALSE DAUGHTER_MARRIED'),
    (2604, NULL, 2601, NULL, 'IF_VAR_GREATER %VAR2601 100');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2601, 2601, 'DECREMENT RES_COIN 100'),
    (2602, 2601, 'INCREMENT DAUGHTER_MARRIED'),
    (2603, 2601, 'INCREMENT LEGATE_ARRANGED_MARRIAGE'),
    (2604, 2601, 'INCREMENT LEGATE_FAVOUR 1'),
    (2605, 2602, 'DECREMENT LEGATE_FAVOUR 0.5');

-- The Magistrate's tax collector.
INSERT INTO mainevent (id, name, finished, tested) VALUES (27, 'the games tax', 1, 1);
INSERT INTO var (id, mainevent_id, txt) VALUES
    (2701, 27, 'RAND 50 120'),
    (2702, 27, 'GET RES_COIN'),
    (2703, 27, 'GET RES_WINE');
INSERT INTO event (id, mainevent_id, desc) VALUES
    (2701, 27, 'The Magistrate''s tax collector is at the gate with two lictors. The games tax, he says, is %VAR2701 coin, and overdue.');
INSERT INTO option (id, event_id, desc) VALUES
    (2701, 2701, 'Pay the %VAR2701 coin.'),
    (2702, 2701, 'Show him your empty chest.'),
    (2703, 2701, 'Bribe him with wine.'),
    (2704, 2701, 'Tell him to come back next month.');
INSERT INTO outcome (id, option_id, desc) VALUES
    (2701, 2701, 'He counts your %VAR2701 coin twice and marks your name paid on his tablet. The Magistrate likes a house that pays.'),
    (2702, 2702, 'He takes a cartload of grain instead, 60 food, and writes you down as a poor payer.'),
    (2703, 2703, 'He drinks 10 wine, writes "paid" in a wobbly hand and staggers home.'),
    (2704, 2703, 'He drinks 10 wine of yours and reports you anyway. The Magistrate is not amused.'),
    (2705, 2704, 'The lictors look at your gate as if measuring it for an axe. The Magistrate hears of it.');
INSERT INTO req (id, mainevent_id, option_id, outcome_id, txt) VALUES
    (2701, 27, NULL, NULL, 'IS_TRUE MAGISTRATE_ALIVE'),
    (2702, NULL, 2701, NULL, 'IF_VAR_GREATER %VAR2702 %VAR2701'),
    (2703, NULL, 2702, NULL, 'IF_VAR_LESS %VAR2702 %VAR2701'),
    (2704, NULL, 2703, NULL, 'IF_VAR_GREATER %VAR2703 10'),
    (2705, NULL, NULL, 2703, 'LIKELY_IF_NOT_FAVOURED MAGISTRATE_FAVOUR');
INSERT INTO command (id, outcome_id, txt) VALUES
    (2701, 2701, 'DECREMENT RES_COIN %VAR2701'),
    (2702, 2701, 'INCREMENT MAGISTRATE_FAVOUR 0.2'),
    (2703, 2702, 'DECREMENT RES_FOOD 60'),
    (2704, 2702, 'DECREMENT MAGISTRATE_FAVOUR 0.2'),
    (2705, 2703, 'DECREMENT RES_WINE 10'),
    (2706, 2704, 'DECREMENT RES_WINE 10'),
    (2707, 2704, 'DECREMENT MAGISTRATE_FAVOUR 0.5'),
    (2708, 2705, 'DECREMENT MAGISTRATE_FAVOUR 0.5');
