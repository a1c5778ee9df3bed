package com.kelvarion.pelindra;

/**
 * The tests' way to call the host bridge with any method, through a bridge of the test-only
 * library libpelindra_probe.so (loaded beside libpelindra.so, which holds no probe).
 */
public final class PelindraProbe {
    static {
        System.loadLibrary("pelindra_probe");
    }

    private PelindraProbe() {}

    /** Calls a static host method through the bridge; false when it was not found. */
    public static native boolean nativeCallHost(
            String className, String method, String signature, boolean returnsObject);

    /** The same for an object-returning method, called from a native thread of its own. */
    public static native boolean nativeCallHostFromThread(
            String className, String method, String signature);

    /** A line through the library's JNI log sink, from this thread or a native one of its own. */
    public static native void nativeLogToHost(String line, boolean fromNativeThread);

    /** What the probe's bridge logged, oldest line first. */
    public static native String[] nativeBridgeLogLines();
}
