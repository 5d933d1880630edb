SELECT nr FROM zutaten
