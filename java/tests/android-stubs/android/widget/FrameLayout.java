// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.widget;

public class FrameLayout extends android.view.ViewGroup {
    public FrameLayout(android.content.Context context) {
        super(context);
    }
}
