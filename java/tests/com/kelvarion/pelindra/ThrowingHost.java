package com.kelvarion.pelindra;

/** A host whose method fails: the library must clear the exception and carry on. */
public final class ThrowingHost {
    private ThrowingHost() {}

    public static void fail() {
        throw new IllegalStateException("the host cannot do this now");
    }
}
