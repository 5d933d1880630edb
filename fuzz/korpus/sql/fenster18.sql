INSERT INTO sqlite_sequence(name, seq) SELECT ?1, ifnull(max(rowid), 0) + 1 FROM zutaten
