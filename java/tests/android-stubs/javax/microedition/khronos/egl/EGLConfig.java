// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package javax.microedition.khronos.egl;

public abstract class EGLConfig {}
