package com.kelvarion.pelindra;

/**
 * The GL renderer's side of the library: surface creation and initialisation, one frame per
 * draw, the GL view's touches (window pixels, origin top-left, y down) and the activity's keys
 * and life cycle. All on one thread, the GL thread.
 */
public final class PelindraRenderer {
    private PelindraRenderer() {}

    /** Where the game's images, sheets, font and music are read. */
    public static native void nativeSetAssetDir(String dir);

    /** The app's writable folder: the key-value store and saved pictures. */
    public static native void nativeSetDataDir(String dir);

    /** A fixed step per frame in seconds (0: the clock). */
    public static native void nativeSetFixedDeltaTime(double seconds);

    /** An EGL pbuffer of the window size to draw into; false when there is none (no drawing). */
    public static native boolean nativeCreateSurface(int width, int height);

    /** Each time the drawing surface is created; the first call starts the game. */
    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeKeyBack();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** The process is ending: the game stops and its store is closed. */
    public static native void nativeShutdown();

    public static void frames(int n) {
        for (int i = 0; i < n; ++i) nativeRender();
    }

    /** A finger down and up again at a window pixel, three frames apart, as a child taps. */
    public static void tap(float x, float y) {
        nativeTouchesBegin(0, x, y);
        frames(3);
        nativeTouchesEnd(0, x, y);
        frames(3);
    }
}
