// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.view;

public abstract class ViewGroup extends View {
    public ViewGroup(android.content.Context context) {
        super(context);
    }

    public void addView(View child) {}
}
