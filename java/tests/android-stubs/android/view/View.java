// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.view;

public class View {
    public View(android.content.Context context) {}

    public interface OnTouchListener {
        boolean onTouch(View v, MotionEvent event);
    }

    public void setOnTouchListener(OnTouchListener l) {}

    public void setPadding(int left, int top, int right, int bottom) {}

    public final int getWidth() {
        throw new RuntimeException("Stub!");
    }

    public final int getHeight() {
        throw new RuntimeException("Stub!");
    }
}
