SELECT * FROM cocktails WHERE ucase(name) = ucase(?)
