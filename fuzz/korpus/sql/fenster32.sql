SELECT * FROM dekoliste WHERE cocktail = 3
