// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.content.res;

public class Resources {
    public android.util.DisplayMetrics getDisplayMetrics() {
        throw new RuntimeException("Stub!");
    }
}
