SELECT a.name, count(b.zutat) as [Zutaten] INTO tempB FROM cocktails a INNER JOIN zutatenliste b ON a.nr = b.cocktail WHERE b.pflicht = TRUE GROUP BY name
