package com.kelvarion.pelindra;

/**
 * The game's renderer for the GL surface view, and the library's natives the activity calls.
 * It stands alone (no class but its own), so that an app copies it as it is: the activity's
 * GLSurfaceView.Renderer (on the JVM host, its stand-in view's) hands each callback on. The
 * callbacks run on the view's render thread, in the context it made current: initialisation
 * at every new surface (the first one starts the game), the size, one frame a draw. Touches (window pixels, origin top-left, y down) and the back key come from the UI
 * thread and are queued for the next frame. Pause, resume, the host's callbacks and the probes
 * belong on the render thread (queue them with the view's queueEvent).
 */
public final class PelindraRenderer {
    private final int width;
    private final int height;

    /** A renderer for a surface of this size in pixels. */
    public PelindraRenderer(int width, int height) {
        this.width = width;
        this.height = height;
    }

    /** A new surface, in its context (the first starts the game). */
    public void onSurfaceCreated() {
        nativeInit(width, height);
    }

    public void onSurfaceChanged(int newWidth, int newHeight) {
        nativeResize(newWidth, newHeight);
    }

    /** One frame; true when it drew, false when nothing drawn changed (the surface keeps it). */
    public boolean onDrawFrame() {
        return nativeRender();
    }

    /**
     * The activity's set-up, before the renderer starts (and again when the activity is made
     * again): where the game's images, sheets, font and music are read (a folder or a .zip), the
     * app's writable folder (the key-value store and saved pictures), the window in pixels (0 x 0:
     * the surface's), the screen's density in pixels per dp (0: unknown) and a fixed step per
     * frame in seconds (0: the clock). From the UI thread while the game runs, the render thread
     * takes it at its next frame.
     */
    public static native void nativeConfigure(
            String assetDir, String dataDir, int width, int height, float density, double frameSeconds);

    /** Each time the surface is created, in its context; the first call starts the game. */
    public static native void nativeInit(int width, int height);

    /** The surface's size changed. */
    public static native void nativeResize(int width, int height);

    /** One frame; true when it drew, false when nothing drawn had changed. */
    public static native boolean nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeKeyBack();

    /** The class name of the running scene's layer ("HelloWorld"); null before the first. */
    public static native String nativeRunningSceneName();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /**
     * The system is low on memory (the activity's onTrimMemory level): what the running scene
     * does not show is let go. On the render thread (queue it with the view's queueEvent).
     */
    public static native void nativeTrimMemory(int level);

    /** The process is ending: the game stops and its store is closed. */
    public static native void nativeShutdown();
}
