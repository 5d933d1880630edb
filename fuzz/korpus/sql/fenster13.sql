SELECT name FROM zutaten ORDER BY name
