# Coat-of-arms pictures (filled in later).
