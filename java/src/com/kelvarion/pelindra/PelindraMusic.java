package com.kelvarion.pelindra;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;
import javax.sound.sampled.FloatControl;

/**
 * The game's music, played by the host: the library calls these static methods on the GL
 * thread (a phone's app plays the asset with its MediaPlayer). This host records the most recent
 * calls, in order, and plays the track where the JVM can decode it and the machine has a sound
 * device; elsewhere it says once why it cannot and stays silent.
 */
public final class PelindraMusic {
    private static final RecentList<String> calls = new RecentList<>(RecentList.CAPACITY);
    private static String assets;
    private static Clip clip;
    private static float volume = 1f;
    private static String silentBecause;

    private PelindraMusic() {}

    /** Where the host's assets are (a folder or a .zip), as the library was told. */
    public static synchronized void setAssets(String path) {
        assets = path;
    }

    /** Plays a file of the app's assets from its start, looping or once. */
    public static synchronized void play(String file, boolean loop) {
        calls.add("play " + file + (loop ? " looping" : " once"));
        closeClip();
        try {
            byte[] bytes = readAsset(file);
            AudioInputStream stream = AudioSystem.getAudioInputStream(new ByteArrayInputStream(bytes));
            clip = AudioSystem.getClip();
            clip.open(stream);
            applyVolume();
            if (loop) {
                clip.loop(Clip.LOOP_CONTINUOUSLY);
            } else {
                clip.start();
            }
        } catch (Exception | LinkageError e) {
            closeClip();
            if (silentBecause == null) {
                silentBecause = file + ": " + e;
                System.out.println("[music] this machine cannot play " + silentBecause);
            }
        }
    }

    public static synchronized void stop() {
        calls.add("stop");
        closeClip();
    }

    /** 0 is silent, 1 full. */
    public static synchronized void setVolume(float v) {
        calls.add(String.format("setVolume %.2f", v));
        volume = v;
        applyVolume();
    }

    /** The volume last set. */
    public static synchronized float volume() {
        return volume;
    }

    /** The most recent calls, oldest first (a copy). */
    public static synchronized List<String> calls() {
        return calls.copy();
    }

    public static synchronized void clearCalls() {
        calls.clear();
    }

    private static byte[] readAsset(String file) throws IOException {
        if (assets == null) throw new IOException("no assets were given");
        Path where = Path.of(assets);
        if (Files.isDirectory(where)) return Files.readAllBytes(where.resolve(file));
        try (ZipFile zip = new ZipFile(where.toFile())) {
            ZipEntry entry = zip.getEntry(file);
            if (entry == null) entry = zip.getEntry("assets/" + file);
            if (entry == null) throw new IOException(file + " is not in " + assets);
            return zip.getInputStream(entry).readAllBytes();
        }
    }

    private static void applyVolume() {
        if (clip == null || !clip.isControlSupported(FloatControl.Type.MASTER_GAIN)) return;
        FloatControl gain = (FloatControl) clip.getControl(FloatControl.Type.MASTER_GAIN);
        float db = volume <= 0f ? gain.getMinimum() : (float) (20 * Math.log10(volume));
        gain.setValue(Math.max(gain.getMinimum(), Math.min(gain.getMaximum(), db)));
    }

    private static void closeClip() {
        if (clip == null) return;
        clip.stop();
        clip.close();
        clip = null;
    }
}
