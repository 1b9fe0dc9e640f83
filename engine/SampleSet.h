// The four signature slots: enrolled samples 0, 1, 2 and the probe in slot 3.
#pragma once

#include <array>
#include <memory>

#include "engine/SignatureSample.h"

class SampleSet {
  public:
    static constexpr int kSlots = 4;
    static constexpr int kEnrolled = 3;
    static constexpr int kProbe = 3;

    // Allocates every slot's full buffer at once; all slots start empty.
    SampleSet();
    // Slots point into the set's own buffer, so a set stays where it was made.
    SampleSet(const SampleSet&) = delete;
    SampleSet& operator=(const SampleSet&) = delete;

    SignatureSample& operator[](int slot) { return slots_[static_cast<size_t>(slot)]; }
    const SignatureSample& operator[](int slot) const { return slots_[static_cast<size_t>(slot)]; }

    // Empties every slot (point counts 0, headers zero); the buffers stay.
    void Clear();

  private:
    std::unique_ptr<PenPoint[]> buffer_;
    std::array<SignatureSample, kSlots> slots_;
};
