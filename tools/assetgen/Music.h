// The background tune's synthesis and its MP3 encoding.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// The background tune: sixteen bars at 128 beats a minute (30 s), a bell melody over soft chords,
// a round bass and a light shaker. Every voice wraps around the end, so the loop has no seam.
std::vector<float> synthesiseTune(int sampleRate);

// MP3, mono, constant bit rate, no tags: the same samples always give the same bytes.
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int sampleRate);

}  // namespace assetgen
