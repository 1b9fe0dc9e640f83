// Draws a cursive name as pen events on a 228 x 122 pad, deterministically:
// the owner's hand (size, slant, speed) follows from the name, each sample's
// variation in shape, speed and timing from its seed. A forgery copies the
// shape of the name with another, slower and less steady hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sigio/PenFile.h"

class Random;

class SignatureSynthesizer {
  public:
    explicit SignatureSynthesizer(std::string name);

    std::vector<PenEvent> Genuine(uint64_t seed) const;
    std::vector<PenEvent> Forgery(uint64_t seed) const;

  private:
    struct Hand {
        double xHeight;  // pixels
        double slant;    // x shift per unit of height
        double speed;    // pixels per ms along the path
        double jitter;   // control point wobble, in x-heights
        double pause;    // ms between strokes
        double rhythm;   // relative swing of the speed along the path
    };

    std::vector<PenEvent> Draw(const Hand& hand, Random& random) const;

    std::string name_;
    Hand owner_;
};
