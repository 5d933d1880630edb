SELECT nr FROM zutaten WHERE ucase(name) = ucase(?)
