-- The main menu's credits button.
INSERT INTO formitems (gamestate, type, txt, x1, y1, x2, y2, key) VALUES (0, 'button', 'Credits', 270, 296, 370, 314, 211);
