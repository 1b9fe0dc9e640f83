#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Output.h"
#include "PenFile.h"
#include "ReplayPad.h"
#include "Warp.h"

int CompareCommand(const Arguments& arguments) {
    if (arguments.files.size() != 2) {
        std::fputs("inkseal-sig compare: needs two pen files\n", stderr);
        return kExitError;
    }
    ReplayPad pad;
    for (int slot = 0; slot < 2; ++slot) {
        std::vector<PenEvent> events;
        std::string error;
        if (!LoadPenFile(arguments.files[static_cast<size_t>(slot)], events, error)) {
            std::fprintf(stderr, "inkseal-sig: %s\n", error.c_str());
            return kExitError;
        }
        pad.Engine().current = slot;
        pad.Sign(events);
    }
    SampleSet& samples = pad.Engine().Samples();
    const auto a = samples[0].Points();
    const auto b = samples[1].Points();
    PrintValue("D", WarpDistance(a, b));
    PrintValue("A", WarpDirection(a, b));
    return kExitOk;
}
