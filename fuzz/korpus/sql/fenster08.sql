SELECT a.name FROM tempA a INNER JOIN tempB b ON a.name = b.name WHERE a.Zutaten = b.Zutaten
