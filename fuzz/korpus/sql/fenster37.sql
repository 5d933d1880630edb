SELECT * FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat
