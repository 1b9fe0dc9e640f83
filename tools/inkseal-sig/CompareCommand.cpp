#include <cstdio>
#include <string>
#include <vector>

#include "tools/inkseal-sig/Commands.h"
#include "tools/inkseal-sig/Output.h"
#include "tools/inkseal-sig/LoadPen.h"
#include "tools/sigio/ReplayPad.h"
#include "engine/Warp.h"

int CompareCommand(const Arguments& arguments) {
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
        pad.Engine().current = slot;
        pad.Sign(*events);
    }
    SampleSet& samples = pad.Engine().Samples();
    const auto a = samples[0].Points();
    const auto b = samples[1].Points();
    PrintValue("D", WarpDistance(a, b));
    PrintValue("A", WarpDirection(a, b));
    return kExitOk;
}
