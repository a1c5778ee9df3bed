// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.content;

public interface DialogInterface {
    interface OnClickListener {
        void onClick(DialogInterface dialog, int which);
    }
}
