SELECT name FROM cocktailgruppen ORDER BY nr
