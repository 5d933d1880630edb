SELECT count(b.name), b.name FROM zutatenliste a INNER JOIN zutaten b ON a.zutat = b.nr GROUP BY b.name ORDER BY count(b.name) desc
