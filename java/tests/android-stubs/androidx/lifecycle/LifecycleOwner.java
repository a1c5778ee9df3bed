// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package androidx.lifecycle;

public interface LifecycleOwner {}
