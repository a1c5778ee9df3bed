// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package androidx.activity;

public final class OnBackPressedDispatcher {
    public void addCallback(androidx.lifecycle.LifecycleOwner owner, OnBackPressedCallback onBackPressedCallback) {}
}
