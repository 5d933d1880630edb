SELECT nr, name FROM zutatensetup WHERE name = ?
