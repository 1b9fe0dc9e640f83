/*
 * Builds an enrolment template from exactly three pen files. Each file is loaded, replayed into a
 * pad and accepted as one sample in file order. The engine's samples are then saved to the -o file
 * and its measures printed. A failed load, refused sample or failed write ends with an error exit
 * before any later step runs.
 */
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/inkseal-sig/Commands.h"
#include "tools/inkseal-sig/Output.h"
#include "tools/inkseal-sig/LoadPen.h"
#include "tools/sigio/ReplayPad.h"
#include "tools/sigio/HostTemplateFile.h"

int EnrolCommand(const Arguments& arguments) {
    if (arguments.files.size() != 3 || !arguments.output) {
        std::fputs("inkseal-sig enrol: needs three pen files and -o FILE\n", stderr);
        return kExitError;
    }
    // All three files load before any is signed, so a bad third file stops the command before the
    // pad is touched.
    std::vector<PenEvent> samples[3];
    for (size_t k = 0; k < 3; ++k) {
        auto events = LoadPenOrReport(arguments.files[k]);
        if (!events) {
            return kExitError;
        }
        samples[k] = std::move(*events);
    }

    // The register button after each sample, as on the signature page.
    ReplayPad pad;
    SignatureEngine& engine = pad.Engine();
    for (const auto& events : samples) {
        pad.Sign(events);
        // AcceptSample follows each Sign in turn, and a refusal stops the command at that sample
        // without writing anything.
        if (!engine.AcceptSample()) {
            std::fputs("no. data is not enough.\n", stderr);
            return kExitError;
        }
    }

    if (!SaveTemplateFile(*arguments.output, engine.Samples())) {
        std::fprintf(stderr, "inkseal-sig: %s: cannot be written\n", arguments.output->c_str());
        return kExitError;
    }
    PrintValue("D01", engine.D01);
    PrintValue("A01", engine.A01);
    PrintValue("D02", engine.D02);
    PrintValue("A02", engine.A02);
    PrintValue("D12", engine.D12);
    PrintValue("A12", engine.A12);
    PrintValue("maxD", engine.maxD);
    PrintValue("maxA", engine.maxA);
    // consistent is an optional on the pad: with no value it prints as 0, the same as an explicit
    // false.
    PrintValue("consistent", pad.consistent.value_or(false) ? 1L : 0L);
    return kExitOk;
}
