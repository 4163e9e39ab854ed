CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);
PRAGMA user_version = 1;
INSERT INTO settings VALUES('MM Ad', 'float', 1.5);
INSERT INTO settings VALUES('Final Ad Count', 'int', 'twelve');
INSERT INTO settings VALUES('Rate us', 'bool', X'00FF');
INSERT INTO settings VALUES('Mehndi', 'string', 9223372036854775807);
INSERT INTO settings VALUES(X'C328', 'string', X'C328');
INSERT INTO settings VALUES('SfxOff', 'bool', 1);
