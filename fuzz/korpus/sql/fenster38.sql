SELECT * FROM deko a INNER JOIN dekoliste b ON a.nr = b.deko
