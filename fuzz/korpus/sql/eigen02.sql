SELECT Gruppenzugehörigkeit.*, "Größe""x", `über` INTO [Äpfel] FROM gruppenzugehörigkeit WHERE :name = ?2 AND ucase(name) = 'ÄÖÜß' ORDER BY name COLLATE NOCASE
