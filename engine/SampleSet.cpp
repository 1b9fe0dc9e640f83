/*
 * Gives each of four slots its own kSampleCapacity-point region of one buffer; Clear resets the
 * headers and points each slot back at its region.
 */
#include "engine/SampleSet.h"

SampleSet::SampleSet() : buffer_(std::make_unique<PenPoint[]>(kSlots * kSampleCapacity)) {
    Clear();
}

void SampleSet::Clear() {
    for (int slot = 0; slot < kSlots; ++slot) {
        slots_[static_cast<size_t>(slot)] = SignatureSample{};
        slots_[static_cast<size_t>(slot)].points =
            &buffer_[static_cast<size_t>(slot) * kSampleCapacity];
    }
}
