// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.content.res;

public final class AssetManager {
    public AssetFileDescriptor openFd(String fileName) throws java.io.IOException {
        throw new RuntimeException("Stub!");
    }
}
