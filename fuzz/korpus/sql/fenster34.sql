SELECT name FROM cocktails ORDER BY name
