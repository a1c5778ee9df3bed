package com.kelvarion.pelindra;

/** The host's callbacks into the library; called on the GL thread. */
public final class PelindraCallbacks {
    private PelindraCallbacks() {}

    /** n (a decimal integer in the text) is the percentage of the screen height to keep. */
    public static native void ScaleMyView(String text);

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();
}
