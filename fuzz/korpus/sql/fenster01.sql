SELECT name FROM zutatensetup ORDER BY name
