SELECT name FROM deko ORDER BY name
