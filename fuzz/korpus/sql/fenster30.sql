SELECT * FROM zutatenliste WHERE cocktail = 3
