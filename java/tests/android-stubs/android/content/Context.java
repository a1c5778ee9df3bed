// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.content;

public abstract class Context {
    public abstract Context getApplicationContext();

    public abstract android.content.res.AssetManager getAssets();

    public abstract android.content.res.Resources getResources();

    public abstract android.content.pm.ApplicationInfo getApplicationInfo();

    public abstract java.io.File getFilesDir();
}
