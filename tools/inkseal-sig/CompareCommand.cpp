/*
 * Compares two pen files by replaying them into the pad's engine as samples 0 and 1. For dtw it
 * prints the elastic distance of their extracted features and the number of cells that distance
 * filled. Otherwise it prints the walk's D and A values from their raw points. Both is refused
 * here, since only one comparison is printed.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "tools/inkseal-sig/Commands.h"
#include "tools/inkseal-sig/Output.h"
#include "tools/inkseal-sig/LoadPen.h"
#include "tools/sigio/ReplayPad.h"
#include "engine/DtwComparison.h"
#include "engine/Warp.h"

int CompareCommand(const Arguments& arguments) {
    if (arguments.comparison == ComparisonChoice::Both) {
        std::fputs("inkseal-sig compare: --comparison takes walk or dtw\n", stderr);
        return kExitError;
    }
    if (arguments.files.size() != 2) {
        std::fputs("inkseal-sig compare: needs two pen files\n", stderr);
        return kExitError;
    }
    ReplayPad pad;
    for (int slot = 0; slot < 2; ++slot) {
        const auto events = LoadPenOrReport(arguments.files[static_cast<size_t>(slot)]);
        if (!events) {
            return kExitError;
        }
        // Setting `current` before each Sign puts the first file into sample 0 and the second into
        // sample 1, the slots read below.
        pad.Engine().current = slot;
        pad.Sign(*events);
    }
    SampleSet& samples = pad.Engine().Samples();
    if (arguments.comparison == ComparisonChoice::Dtw) {
        DtwSample a;
        DtwSample b;
        ExtractDtwFeatures(samples[0], a);
        ExtractDtwFeatures(samples[1], b);
        if (a.count == 0 || b.count == 0) {
            std::fprintf(stderr,
                         "inkseal-sig compare: a signature of fewer than %d points has no "
                         "elastic distance\n",
                         kDtwMinPoints);
            return kExitError;
        }
        int64_t cells = 0;
        // The band width comes from the default DtwOptions' bandPercent.
        PrintValue("distance", DtwDistance(a, b, DtwOptions{}.bandPercent, &cells));
        PrintValue("cells", static_cast<long>(cells));
        return kExitOk;
    }
    const auto a = samples[0].Points();
    const auto b = samples[1].Points();
    PrintValue("D", WarpDistance(a, b));
    PrintValue("A", WarpDirection(a, b));
    return kExitOk;
}
