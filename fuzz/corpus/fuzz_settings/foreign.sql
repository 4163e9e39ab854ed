CREATE TABLE settings(name TEXT, value BLOB);
PRAGMA user_version = 7;
INSERT INTO settings VALUES('MM Ad', 3);
