#pragma once

#include <string>

// The calls a host makes into the library, the same on every host: the phone's Java host
// reaches them through the JNI functions beside this file, the native hosts call them directly.
namespace pelindra {

// Where the game's assets are read (a folder) and the app's own files written.
void setAssetPath(const std::string& path);
void setDataPath(const std::string& path);
// A fixed step per frame in seconds, so that a run is repeatable; 0 goes back to the clock.
void setFixedDeltaTime(double seconds);

// Library load: keeps the Java VM (null on native hosts) for the bridge; returns the JNI
// version the library needs (1.4).
int onLibraryLoad(void* javaVM);

// Renderer initialisation, each time the drawing surface is created, with its size in pixels.
// The first call starts the game; later ones restore what the drawing needs.
void onSurfaceCreated(int width, int height);

// One frame: the game's clock, scheduler, actions, scene changes and drawing.
void onDrawFrame();

// The class name of the running scene's layer ("SplashActivity"), empty before the first frame:
// what a host shows in its own diagnostics.
std::string runningSceneName();

// The host's callbacks.
void onScaleMyView(const std::string& text);
void onAdColonyAdAvailable();
void onAdColonyVideoShown();

// The app goes to the background or comes back.
void onPause();
void onResume();

// The process is ending (a native host quits): the running scene ends, the network worker
// stops, the store is flushed and closed. A later onSurfaceCreated starts the game afresh.
void shutdown();

}  // namespace pelindra
