// Keeps a platform library non-empty while its folder fills.
