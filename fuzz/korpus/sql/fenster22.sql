CREATE INDEX zutaten_name ON zutaten (name);
