SELECT * FROM zutatensetupvorrat WHERE setup = 3
