SELECT * FROM zutaten WHERE ucase(name) = ?
