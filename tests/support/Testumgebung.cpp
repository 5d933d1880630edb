// (noch leer)
