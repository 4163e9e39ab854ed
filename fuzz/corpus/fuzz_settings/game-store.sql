CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN ('bool', 'int', 'string')), value NOT NULL);
PRAGMA user_version = 1;
INSERT INTO settings VALUES('MM Ad', 'int', 2147483647);
INSERT INTO settings VALUES('MM Dialog', 'int', 1);
INSERT INTO settings VALUES('Was In GamePlay', 'bool', 1);
INSERT INTO settings VALUES('Scene', 'string', 'MakeupScene');
INSERT INTO settings VALUES('Caharacter', 'int', -2147483648);
