// The smallest host of play_one_frame.c compiled as C++ at the app's own language level: the
// game forces neither that level nor its inner headers on the app.
#ifdef PELINDRA_CONSUMER_STANDARD
static_assert(__cplusplus == PELINDRA_CONSUMER_STANDARD, "the game forced its language level");
#if __has_include("engine/core/Director.h") || __has_include("GameApplication.h")
#error "the game's inner headers are on the app's include path"
#endif
#endif

#include "play_one_frame.c"
