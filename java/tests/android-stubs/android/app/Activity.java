// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.app;

public abstract class Activity extends android.content.Context {
    protected void onCreate(android.os.Bundle savedInstanceState) {}

    protected void onPause() {}

    protected void onResume() {}

    protected void onDestroy() {}

    public void onTrimMemory(int level) {}

    public final void runOnUiThread(Runnable action) {}

    public void setContentView(android.view.View view) {}
}
