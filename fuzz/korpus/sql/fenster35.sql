SELECT * FROM cocktails WHERE name = ?
