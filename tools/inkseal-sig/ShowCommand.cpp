/*
 * Implements the show command: it takes exactly one template path, loads it with
 * LoadTemplateOrReport, which has already printed any problem, and prints each enrolled slot's
 * header fields as "name value" lines, every block opening with its slot number. A wrong file
 * count or a failed load returns kExitError.
 */
#include <cstdio>

#include "tools/inkseal-sig/Commands.h"
#include "tools/inkseal-sig/LoadTemplate.h"
#include "tools/inkseal-sig/Output.h"

int ShowCommand(const Arguments& arguments) {
    if (arguments.files.size() != 1) {
        std::fputs("inkseal-sig show: needs one template file\n", stderr);
        return kExitError;
    }
    const auto samples = LoadTemplateOrReport(arguments.files[0]);
    if (!samples) {
        return kExitError;
    }
    for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
        const SignatureSample& s = (*samples)[slot];
        PrintValue("sample", static_cast<long>(slot));
        PrintValue("pointCount", static_cast<long>(s.pointCount));
        PrintValue("x0", static_cast<long>(s.x0));
        PrintValue("y0", static_cast<long>(s.y0));
        PrintValue("t0", static_cast<long>(s.t0));
        PrintValue("tLast", static_cast<long>(s.tLast));
        PrintValue("strokeCount", static_cast<long>(s.strokeCount));
    }
    return kExitOk;
}
