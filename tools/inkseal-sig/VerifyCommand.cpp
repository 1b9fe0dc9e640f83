/*
 * Implements verify: it loads a template and a pen file, replays the pen events through a
 * ReplayPad's engine as the probe, runs the engine's verification at the requested level with the
 * chosen comparison, and prints the verdict, the reason and that comparison's measures. The
 * comparison is set after signing and before Verify, which reads engine.comparison. The exit
 * status is kExitOk on acceptance and kExitNotAccepted otherwise.
 */
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/inkseal-sig/Commands.h"
#include "tools/inkseal-sig/LoadTemplate.h"
#include "tools/inkseal-sig/Output.h"
#include "tools/inkseal-sig/LoadPen.h"
#include "tools/sigio/ReplayPad.h"

int VerifyCommand(const Arguments& arguments) {
    // Both is an eval choice; verify needs a single comparison to decide a verdict.
    if (arguments.comparison == ComparisonChoice::Both) {
        std::fputs("inkseal-sig verify: --comparison takes walk or dtw\n", stderr);
        return kExitError;
    }
    if (arguments.files.size() != 2) {
        std::fputs("inkseal-sig verify: needs a template file and a pen file\n", stderr);
        return kExitError;
    }
    auto loaded = LoadTemplateOrReport(arguments.files[0]);
    if (!loaded) {
        return kExitError;
    }
    const auto probe = LoadPenOrReport(arguments.files[1]);
    if (!probe) {
        return kExitError;
    }

    // As the login program: adopt the template (direction pass and
    // statistics), take the signature on the probe slot, verify.
    ReplayPad pad;
    SignatureEngine& engine = pad.Engine();
    engine.AdoptTemplate(std::move(loaded));
    pad.Sign(*probe);
    const bool dtw = arguments.comparison == ComparisonChoice::Dtw;
    engine.comparison = dtw ? kComparisonDtw : kComparisonWalk;
    const bool accepted = engine.Verify(arguments.level);

    // notEnough takes precedence in the printed verdict, but the exit status still follows what
    // Verify returned.
    std::printf("verdict %s\n", engine.notEnough ? "not-enough"
                                : accepted       ? "accepted"
                                                 : "rejected");
    PrintValue("reason", static_cast<long>(engine.reason));
    // The DTW branch returns early, so the walk's distance and direction measures are printed only
    // for the walk comparison.
    if (dtw) {
        PrintValue("score", engine.score);
        PrintValue("threshold", engine.scoreThreshold);
        std::printf("diagnostic %s\n", engine.DiagnosticText().c_str());
        return accepted ? kExitOk : kExitNotAccepted;
    }
    PrintValue("maxD", engine.maxD);
    PrintValue("maxA", engine.maxA);
    PrintValue("thrD", engine.thrD);
    PrintValue("thrA", engine.thrA);
    PrintValue("T0D", engine.T0D);
    PrintValue("T0A", engine.T0A);
    PrintValue("T1D", engine.T1D);
    PrintValue("T1A", engine.T1A);
    PrintValue("T2D", engine.T2D);
    PrintValue("T2A", engine.T2A);
    PrintValue("minD", engine.minD);
    PrintValue("minA", engine.minA);
    std::printf("diagnostic %s\n", engine.DiagnosticText().c_str());
    return accepted ? kExitOk : kExitNotAccepted;
}
