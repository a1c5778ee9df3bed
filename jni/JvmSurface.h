#pragma once

namespace pelindra {

// The JVM host's drawing surface: an EGL pbuffer of the window size and the GLES renderer
// drawing into it. Created again (the context lost for real) on a later call, as the phone's GL
// view does when it comes back; without EGL the game runs without drawing.
// True when drawing is possible afterwards.
bool createJvmSurface(int width, int height);

// The renderer is taken from the director and the context destroyed.
void destroyJvmSurface();

}  // namespace pelindra
