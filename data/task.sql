-- Source of ZeltoTask.dll, the user's notes and settings. The build makes the
-- file only when it does not exist yet: it is never replaced.

-- One row per hour that has a note. TEXT affinity keeps the key's leading zero.
CREATE TABLE TaskTable (
  TaskID          TEXT NOT NULL,
  TaskDescription TEXT
);
-- Saving deletes by the whole key; loading selects by the day key, the
-- key's first eight characters, written exactly as the load statement writes it.
CREATE INDEX TaskTableKey ON TaskTable (TaskID);
CREATE INDEX TaskTableDay ON TaskTable (SUBSTR(TaskID, 1, 8));

-- The settings: row 1 is the one the program reads and writes.
CREATE TABLE SkinConfig (
  ID           INTEGER PRIMARY KEY,
  SelectedSkin TEXT,
  LeftPosition INTEGER,
  TopPosition  INTEGER
);
INSERT INTO SkinConfig VALUES (1, 'ZeltoBlue', 0, 0);
