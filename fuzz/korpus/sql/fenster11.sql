SELECT * FROM zutatensetup WHERE name = ?
