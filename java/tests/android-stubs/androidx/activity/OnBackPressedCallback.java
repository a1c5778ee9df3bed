// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package androidx.activity;

public abstract class OnBackPressedCallback {
    public OnBackPressedCallback(boolean enabled) {}

    public abstract void handleOnBackPressed();
}
