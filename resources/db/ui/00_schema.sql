-- Screen layouts. One forms row per game state gives the window's rectangle
-- and title (NULL or -1 keeps what the code set up; empty txt keeps the
-- code's title); formitems holds the widgets of each state, loaded in rowid
-- order, which is also their drawing order and hit priority.
CREATE TABLE forms (
    id        INTEGER PRIMARY KEY,
    gamestate INTEGER NOT NULL,
    txt       TEXT,
    x1        INTEGER DEFAULT -1,
    y1        INTEGER DEFAULT -1,
    x2        INTEGER DEFAULT -1,
    y2        INTEGER DEFAULT -1
);
CREATE INDEX forms_gamestate ON forms (gamestate);

CREATE TABLE formitems (
    id              INTEGER PRIMARY KEY,
    gamestate       INTEGER NOT NULL,
    type            TEXT NOT NULL,
    txt             TEXT DEFAULT '',
    x1              INTEGER NOT NULL DEFAULT 0,
    y1              INTEGER NOT NULL DEFAULT 0,
    x2              INTEGER NOT NULL DEFAULT 0,
    y2              INTEGER NOT NULL DEFAULT 0,
    key             INTEGER NOT NULL DEFAULT 0,
    tooltipEnabled  TEXT DEFAULT '',
    tooltipDisabled TEXT DEFAULT '',
    parentTreeKey   INTEGER NOT NULL DEFAULT -1,
    costCoin        INTEGER NOT NULL DEFAULT 0,
    costWine        INTEGER NOT NULL DEFAULT 0,
    costFood        INTEGER NOT NULL DEFAULT 0,
    costWater       INTEGER NOT NULL DEFAULT 0,
    costTime        INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX formitems_gamestate ON formitems (gamestate, id);
