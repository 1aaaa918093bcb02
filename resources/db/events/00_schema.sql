-- Scripted events, a tree: a main event owns its requirements, variables and
-- events (screens); an event owns its options; an option owns requirements
-- and outcomes; an outcome owns requirements and commands. A requirement row
-- belongs to exactly one of a main event, an option or an outcome.
-- Only main events marked both finished and tested are ever offered.
CREATE TABLE mainevent (
    id       INTEGER PRIMARY KEY,
    name     TEXT NOT NULL DEFAULT '',
    finished INTEGER NOT NULL DEFAULT 0,
    tested   INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE event (
    id           INTEGER PRIMARY KEY,
    mainevent_id INTEGER NOT NULL REFERENCES mainevent (id),
    desc         TEXT NOT NULL DEFAULT ''
);
CREATE INDEX event_mainevent ON event (mainevent_id, id);

CREATE TABLE option (
    id       INTEGER PRIMARY KEY,
    event_id INTEGER NOT NULL REFERENCES event (id),
    desc     TEXT NOT NULL DEFAULT ''
);
CREATE INDEX option_event ON option (event_id, id);

CREATE TABLE outcome (
    id        INTEGER PRIMARY KEY,
    option_id INTEGER NOT NULL REFERENCES option (id),
    desc      TEXT NOT NULL DEFAULT ''
);
CREATE INDEX outcome_option ON outcome (option_id, id);

CREATE TABLE req (
    id           INTEGER PRIMARY KEY,
    mainevent_id INTEGER REFERENCES mainevent (id),
    option_id    INTEGER REFERENCES option (id),
    outcome_id   INTEGER REFERENCES outcome (id),
    txt          TEXT NOT NULL DEFAULT '',
    CHECK ((mainevent_id IS NOT NULL) + (option_id IS NOT NULL) + (outcome_id IS NOT NULL) = 1)
);
CREATE INDEX req_mainevent ON req (mainevent_id, id);
CREATE INDEX req_option ON req (option_id, id);
CREATE INDEX req_outcome ON req (outcome_id, id);

CREATE TABLE var (
    id           INTEGER PRIMARY KEY,
    mainevent_id INTEGER NOT NULL REFERENCES mainevent (id),
    txt          TEXT NOT NULL DEFAULT ''
);
CREATE INDEX var_mainevent ON var (mainevent_id, id);

CREATE TABLE command (
    id         INTEGER PRIMARY KEY,
    outcome_id INTEGER NOT NULL REFERENCES outcome (id),
    txt        TEXT NOT NULL DEFAULT ''
);
CREATE INDEX command_outcome ON command (outcome_id, id);
