SELECT * FROM zutaten WHERE nr = 3
