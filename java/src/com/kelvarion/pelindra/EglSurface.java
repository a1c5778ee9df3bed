package com.kelvarion.pelindra;

/**
 * What a phone's platform gives a GL surface view: an EGL context and a window-less surface of
 * the view's size, current on the thread that made it. Held by the view's render thread only.
 * The natives live in a small library of their own that stands in for the platform, not in
 * libpelindra.so.
 */
final class EglSurface {
    static {
        System.loadLibrary("pelindra_eglhost");
    }

    private long handle;

    private EglSurface(long handle) {
        this.handle = handle;
    }

    /** A context current on the calling thread; null where EGL has none to give. */
    static EglSurface create(int width, int height) {
        long handle = nativeCreate(width, height);
        return handle == 0 ? null : new EglSurface(handle);
    }

    boolean makeCurrent() {
        return nativeMakeCurrent(handle);
    }

    /** The context and everything made in it are gone; none is current afterwards. */
    void destroy() {
        nativeDestroy(handle);
        handle = 0;
    }

    /** The surface's pixels as the player sees them, to a PNG; false when none was written. */
    boolean savePicture(String path) {
        return nativeSavePicture(handle, path);
    }

    private static native long nativeCreate(int width, int height);

    private static native boolean nativeMakeCurrent(long handle);

    private static native void nativeDestroy(long handle);

    private static native boolean nativeSavePicture(long handle, String path);
}
