#include "Music.h"

#include <gtest/gtest.h>

#include <cmath>

// The background tune loops forever, so it must be exactly its length, audible, unclipped, and
// join its end to its start without a click.
TEST(Music, TheTuneIsThirtySecondsAndLoopsWithoutASeam) {
    const int rate = 8000;  // a low rate keeps the test quick; the build uses 44100
    std::vector<float> tune = assetgen::synthesiseTune(rate);
    EXPECT_EQ(tune.size(), static_cast<size_t>(30 * rate));

    double peak = 0, energy = 0, biggestStep = 0;
    for (size_t i = 0; i < tune.size(); ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(tune[i])));
        energy += static_cast<double>(tune[i]) * tune[i];
        if (i > 0)
            biggestStep =
                std::max(biggestStep, static_cast<double>(std::abs(tune[i] - tune[i - 1])));
    }
    EXPECT_NEAR(peak, 0.85, 1e-3);
    EXPECT_GT(std::sqrt(energy / tune.size()), 0.05);
    // The notes still ringing at the end carry on into the start, so the join is a small step;
    // cutting them off there would leave a jump of about the tails' level (0.05).
    EXPECT_LT(std::abs(tune.front() - tune.back()), 0.03);
    EXPECT_GT(biggestStep, 0.03);  // and 0.03 is small for this tune

    // Every bar has something playing: no silent stretch of a whole beat.
    const size_t beat = static_cast<size_t>(rate * 60.0 / 128);
    for (size_t at = 0; at + beat <= tune.size(); at += beat) {
        double loudest = 0;
        for (size_t i = at; i < at + beat; ++i)
            loudest = std::max(loudest, static_cast<double>(std::abs(tune[i])));
        EXPECT_GT(loudest, 0.05) << "silent beat at " << at / static_cast<double>(rate) << " s";
    }
}

TEST(Music, EncodingIsRepeatable) {
    std::vector<float> tune = assetgen::synthesiseTune(8000);
    tune.resize(8000 * 3);
    auto once = assetgen::encodeMp3(tune, 8000);
    ASSERT_GT(once.size(), 1000u);
    EXPECT_EQ(once, assetgen::encodeMp3(tune, 8000));
}
