// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package androidx.activity;

public class ComponentActivity extends android.app.Activity implements androidx.lifecycle.LifecycleOwner {
    public final OnBackPressedDispatcher getOnBackPressedDispatcher() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public android.content.Context getApplicationContext() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public android.content.res.AssetManager getAssets() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public android.content.res.Resources getResources() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public android.content.pm.ApplicationInfo getApplicationInfo() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public java.io.File getFilesDir() {
        throw new RuntimeException("Stub!");
    }
}
