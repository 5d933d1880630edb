SELECT * FROM cocktails
