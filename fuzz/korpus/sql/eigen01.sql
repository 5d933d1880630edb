SELECT [a].[name] AS [Mit Leer], 'TRUE und ''FALSE''' AS t, FALSE FROM [zutaten] a -- TRUE
WHERE a.nr IN (SELECT nr FROM deko /* INTO x */) ORDER BY [Mit Leer] DESC, 2
