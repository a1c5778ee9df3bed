// A compile-only stub of the Android API: only what the guide's classes use, as documented.
package android.media;

public class MediaPlayer {
    public void setDataSource(java.io.FileDescriptor fd, long offset, long length)
            throws java.io.IOException {}

    public void setLooping(boolean looping) {}

    public void setVolume(float leftVolume, float rightVolume) {}

    public void prepare() throws java.io.IOException {}

    public void start() {}

    public void release() {}
}
