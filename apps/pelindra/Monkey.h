// runMonkey: seeded random play over every scene, and the one-line summary of its run.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "Driver.h"

namespace driver {

// What a monkey run did.
struct MonkeyReport {
    std::uint64_t events = 0;
    std::uint64_t visits = 0;  // scenes entered, each in turn and again
    std::size_t scenes = 0;
    long residentStartKb = 0;  // after the first scene is up
    long residentEndKb = 0;
    long residentPeakKb = 0;
};

// Random play: every scene in turn, again and again, gets a run of random touches, drags, back
// keys, trips to the background and lost surfaces, until `events` have been played. The same
// seed plays the same run. A crash says the event and scene it happened at on stderr.
MonkeyReport runMonkey(Driver& driver, std::uint64_t seed, std::uint64_t events);

// "monkey: seed 7, 1000 events over 12 scenes (24 visits), no crash; resident memory 80.1 MB at
// the start, 81.0 MB at the end, 95.3 MB at the peak"
std::string describe(const MonkeyReport& report, std::uint64_t seed);

}  // namespace driver
