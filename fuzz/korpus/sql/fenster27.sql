SELECT nr FROM cocktailgruppen
