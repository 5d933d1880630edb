SELECT * FROM gruppenzugehörigkeit WHERE gruppe = 3
