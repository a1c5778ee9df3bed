package com.kelvarion.pelindra;

/**
 * What a host or its tests can read back from the library, and a way to call the host bridge.
 * Called on the render thread, like the rest of the game.
 */
public final class PelindraProbe {
    private PelindraProbe() {}

    /** The JNI version the library's load handed back. */
    public static native int nativeLoadVersion();

    /** The class name of the running scene's layer ("HelloWorld"); null before the first. */
    public static native String nativeRunningSceneName();

    /** The running scene's {x, y} scale; null without a scene. */
    public static native float[] nativeSceneScale();

    public static native float nativeStoreFloat(String key, float fallback);

    public static native boolean nativeStoreBool(String key, boolean fallback);

    /** Calls a static host method through the library's bridge; false when it was not found. */
    public static native boolean nativeCallHost(
            String className, String method, String signature, boolean returnsObject);

    /** The same for an object-returning method, called from a native thread of its own. */
    public static native boolean nativeCallHostFromThread(
            String className, String method, String signature);

    /** {music, effects} volumes of the library's audio. */
    public static native float[] nativeAudioVolumes();

    /** Calls into the game refused because they came from another thread than the GL one. */
    public static native long nativeStrayCalls();

    /** Quads drawn in the last frame; -1 when the library draws nothing. */
    public static native long nativeLastFrameQuads();

    /** The library's log, oldest line first. */
    public static native String[] nativeLogLines();
}
