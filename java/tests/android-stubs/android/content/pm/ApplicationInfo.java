// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.content.pm;

public class ApplicationInfo {
    public String sourceDir;
}
