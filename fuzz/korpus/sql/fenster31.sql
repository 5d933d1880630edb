SELECT nr FROM deko
