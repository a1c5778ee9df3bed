// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.app;

public class AlertDialog {
    public static class Builder {
        public Builder(android.content.Context context) {}

        public Builder setTitle(CharSequence title) {
            return this;
        }

        public Builder setMessage(CharSequence message) {
            return this;
        }

        public Builder setPositiveButton(int textId, android.content.DialogInterface.OnClickListener listener) {
            return this;
        }

        public AlertDialog show() {
            throw new RuntimeException("Stub!");
        }
    }
}
