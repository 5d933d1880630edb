UPDATE sqlite_sequence SET seq = max(seq, (SELECT ifnull(max(rowid), 0) FROM zutaten)) + 1 WHERE name = ?1
