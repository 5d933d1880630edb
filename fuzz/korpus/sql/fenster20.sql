DELETE FROM zutaten WHERE rowid = ?1
