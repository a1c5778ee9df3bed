// Synthesises the looping background tune from its melody, chords and bass, and encodes it to MP3.
#include "Music.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Params.h"

namespace assetgen {

namespace {

constexpr double kBeatsPerMinute = 128;
constexpr int kBars = 16;
// Eight eighth-notes a bar as MIDI notes; 0 is a rest, -1 holds the note before.
constexpr int kMelody[kBars][8] = {
    {76, 79, 76, 72, 74, 76, 79, -1}, {79, 81, 79, 77, 76, 74, 71, -1},
    {72, 76, 81, 79, 76, 72, 76, -1}, {77, 81, 84, 81, 79, 77, 76, -1},
    {76, 79, 84, 79, 76, 79, 76, 72}, {74, 79, 83, 79, 74, 76, 74, -1},
    {72, 77, 81, 77, 76, 77, 79, -1}, {79, 77, 76, 74, 74, -1, 0, 0},
    {81, 84, 81, 76, 81, 84, 83, 81}, {77, 81, 84, 81, 77, 81, 79, 77},
    {76, 79, 84, 88, 86, 84, 79, -1}, {83, 86, 79, 83, 81, 79, 74, -1},
    {81, 77, 81, 84, 83, 81, 79, 77}, {79, 83, 86, 83, 79, 81, 83, -1},
    {84, 79, 76, 79, 84, 86, 88, -1}, {84, -1, 79, -1, 72, -1, 0, 0},
};

// The chord of each bar: C G Am F C G F G | Am F C G F G C C.
constexpr int kChords[kBars] = {0, 1, 2, 3, 0, 1, 3, 1, 2, 3, 0, 1, 3, 1, 0, 0};
// Rows are picked by the values of kChords, and kBassRoots is read with the same index, so the two
// tables must keep the same order.
constexpr int kChordNotes[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
constexpr int kBassRoots[4] = {48, 43, 45, 41};

// Note 69 is 440 Hz and 12 steps double the pitch, so 57 gives 220 Hz.
double frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

class Mixer {
  public:
    Mixer(int rate, size_t length) : rate_(rate), out_(length, 0.0f) {}

    // Adds a note; voice(t, f) gives the waveform and envelope at t seconds into the note.
    template <typename Voice>
    void note(double start, double length, double tail, double freq, Voice voice) {
        size_t first = static_cast<size_t>(std::lround(start * rate_));
        size_t count = static_cast<size_t>((length + tail) * rate_);
        for (size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / rate_;
            // The modulo folds a tail that runs past the end back onto the start of the loop, and
            // adding rather than assigning lets notes overlap.
            out_[(first + i) % out_.size()] += static_cast<float>(voice(t, freq, length));
        }
    }

    std::vector<float>& samples() { return out_; }

  private:
    int rate_;
    std::vector<float> out_;
};

// Rises over `attack`, holds, and dies away over `release` after `length`.
double envelope(double t, double attack, double length, double release) {
    if (t < attack) return t / attack;
    if (t < length) return 1.0;
    return std::max(0.0, 1.0 - (t - length) / release);
}

}  // namespace

std::vector<float> synthesiseTune(int sampleRate) {
    const double beat = 60.0 / kBeatsPerMinute;
    const double bar = 4 * beat;
    const size_t length = static_cast<size_t>(std::lround(kBars * bar * sampleRate));
    Mixer mix(sampleRate, length);

    // Each voice's release equals the tail passed with it to note() (0.08 here, 0.5 for pad, 0.06
    // for bass), so the envelope has reached zero where the samples stop. Change one with the
    // other, or notes are cut off.
    auto bell = [](double t, double f, double len) {
        double e = envelope(t, 0.008, len, 0.08) * std::exp(-2.5 * t);
        return 0.22 * e *
               (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t) +
                0.08 * std::sin(6 * kPi * f * t));
    };
    auto pad = [](double t, double f, double len) {
        double e = envelope(t, 0.35, len, 0.5);
        double wobble = 1 + 0.002 * std::sin(2 * kPi * 4.5 * t);
        return 0.055 * e * (std::sin(2 * kPi * f * wobble * t) + 0.2 * std::sin(4 * kPi * f * t));
    };
    auto bass = [](double t, double f, double len) {
        double phase = std::fmod(f * t, 1.0);
        double triangle = 4 * std::abs(phase - 0.5) - 1;
        return 0.2 * envelope(t, 0.01, len, 0.06) * std::exp(-1.8 * t) * triangle;
    };

    for (int b = 0; b < kBars; ++b) {
        double barStart = b * bar;
        for (int s = 0; s < 8; ++s) {
            int midi = kMelody[b][s];
            if (midi <= 0) continue;
            // Counts the -1 entries that follow, within this bar only. A note held over two
            // eighths lasts 2 × 0.234 × 0.92 = 0.431 s.
            int held = 1;
            while (s + held < 8 && kMelody[b][s + held] == -1) ++held;
            mix.note(barStart + s * beat / 2, held * beat / 2 * 0.92, 0.08, frequency(midi), bell);
        }
        for (int n : kChordNotes[kChords[b]]) mix.note(barStart, bar, 0.5, frequency(n), pad);
        for (int beatNo : {0, 2})
            mix.note(barStart + beatNo * beat, beat * 1.5, 0.06, frequency(kBassRoots[kChords[b]]),
                     bass);
    }

    // The shaker: filtered noise on the off-beats, from a fixed seed.
    uint32_t seed = 20261223u;
    for (int b = 0; b < kBars * 4; ++b) {
        double start = b * beat + beat / 2;
        double previous = 0;
        // The noise depends on note() calling the voice once per sample in rising order: seed
        // carries on from hit to hit, while previous starts afresh with each. Subtracting the
        // previous value weakens the low frequencies.
        mix.note(start, 0.05, 0.0, 0.0, [&](double t, double, double) {
            seed = seed * 1664525u + 1013904223u;
            double white = static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1;
            double high = white - previous;
            previous = white;
            return 0.035 * std::exp(-t * 60) * high;
        });
    }

    std::vector<float>& out = mix.samples();
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : out) v *= 0.85f / peak;
    return out;
}

std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int sampleRate) {
    lame_global_flags* gf = lame_init();
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(gf, sampleRate);
    lame_set_out_samplerate(gf, sampleRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, 128);
    lame_set_quality(gf, 5);
    // Without this LAME reserves a first frame for a tag that has to be filled in after encoding.
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_init_params failed");
    }
    std::vector<short> pcm(samples.size());
    // Clamping keeps the product within a short: 1.0 becomes 32767, and 0.85 becomes 27852.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));

    std::vector<uint8_t> out;
    const int chunk = 8192;
    // LAME's worst case for a chunk is 1.25 × samples + 7200 bytes, here 17440, which also covers
    // the flush.
    std::vector<unsigned char> buffer(static_cast<size_t>(chunk * 5 / 4 + 7200));
    for (size_t at = 0; at < pcm.size(); at += chunk) {
        int n = static_cast<int>(std::min<size_t>(chunk, pcm.size() - at));
        int written = lame_encode_buffer(gf, pcm.data() + at, pcm.data() + at, n, buffer.data(),
                                         static_cast<int>(buffer.size()));
        // Zero is normal, as LAME holds samples back until it has whole frames; only a negative
        // result is an error.
        if (written < 0) {
            lame_close(gf);
            throw std::runtime_error("MP3 encoding failed");
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // Drains the samples still held inside LAME; without it the end of the tune would be missing.
    int written = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    if (written > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    lame_close(gf);
    return out;
}

}  // namespace assetgen
