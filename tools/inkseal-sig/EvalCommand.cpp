#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/inkseal-sig/Commands.h"
#include "tools/inkseal-sig/EvalSet.h"
#include "tools/inkseal-sig/Output.h"
#include "tools/sigio/PenFile.h"
#include "tools/inkseal-sig/RateChart.h"
#include "tools/sigio/ReplayPad.h"
#include "engine/TemplateText.h"
#include "tools/sigio/TextFile.h"

namespace {

constexpr int kLevels = 3;

struct Tally {
    long users = 0;
    long enrolled = 0;
    long consistent = 0;
    long genuineProbes = 0;
    long forgeryProbes = 0;
    long falseRejections[kLevels] = {};
    long falseAcceptances[kLevels] = {};
};

struct Signed {
    const EvalSignature* signature;
    std::vector<PenEvent> events;
};

// Enrols the first three genuine samples of at least 100 points, reloads them
// through the template text as the login program would, and verifies every
// other signature of the user at each level.
bool EvaluateUser(const std::vector<Signed>& user, Tally& tally) {
    ReplayPad enrolPad;
    SignatureEngine& enrolment = enrolPad.Engine();
    std::vector<const Signed*> probes;
    for (const Signed& s : user) {
        if (s.signature->genuine && enrolment.current < SampleSet::kEnrolled) {
            enrolPad.Sign(s.events);
            if (enrolment.Samples()[enrolment.current].pointCount >= kMinSamplePoints) {
                enrolment.AcceptSample();
                continue;
            }
        }
        probes.push_back(&s);
    }
    if (enrolment.current < SampleSet::kEnrolled) {
        return true;  // not enough usable genuine samples: the user is left out
    }
    ++tally.enrolled;
    tally.consistent += enrolPad.consistent.value_or(false) ? 1 : 0;

    auto reloaded = std::make_unique<SampleSet>();
    if (!ParseTemplate(FormatTemplate(enrolment.Samples()), *reloaded).Ok()) {
        return false;
    }
    ReplayPad loginPad;
    SignatureEngine& login = loginPad.Engine();
    login.AdoptTemplate(std::move(reloaded));
    for (const Signed* probe : probes) {
        const bool genuine = probe->signature->genuine;
        (genuine ? tally.genuineProbes : tally.forgeryProbes) += 1;
        for (int level = 0; level < kLevels; ++level) {
            loginPad.Sign(probe->events);
            const bool accepted = login.Verify(level);
            if (genuine && !accepted) {
                ++tally.falseRejections[level];
            } else if (!genuine && accepted) {
                ++tally.falseAcceptances[level];
            }
        }
    }
    return true;
}

double Share(long part, long whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace

int EvalCommand(const Arguments& arguments) {
    if (arguments.files.size() != 1) {
        std::fputs("inkseal-sig eval: needs one folder\n", stderr);
        return kExitError;
    }
    std::vector<EvalSignature> signatures;
    std::string error;
    if (!LoadEvalSet(arguments.files[0], signatures, error)) {
        std::fprintf(stderr, "inkseal-sig: %s\n", error.c_str());
        return kExitError;
    }

    Tally tally;
    for (size_t first = 0; first < signatures.size();) {
        size_t end = first;
        std::vector<Signed> user;
        for (; end < signatures.size() && signatures[end].user == signatures[first].user; ++end) {
            user.push_back({&signatures[end], {}});
            if (!LoadPenFile(signatures[end].file, user.back().events, error)) {
                std::fprintf(stderr, "inkseal-sig: %s\n", error.c_str());
                return kExitError;
            }
        }
        ++tally.users;
        std::fprintf(stderr, "\reval: user %d, %zu of %zu signatures", signatures[first].user, end,
                     signatures.size());
        if (!EvaluateUser(user, tally)) {
            std::fputs("\ninkseal-sig: a template did not survive its own round trip\n", stderr);
            return kExitError;
        }
        first = end;
    }
    std::fputs("\n", stderr);

    PrintValue("users", tally.users);
    PrintValue("enrolled", tally.enrolled);
    PrintValue("consistent", Share(tally.consistent, tally.enrolled));
    PrintValue("genuine-probes", tally.genuineProbes);
    PrintValue("forgery-probes", tally.forgeryProbes);
    RateChartData chart{{}, tally.genuineProbes, tally.forgeryProbes, tally.users};
    for (int level = 0; level < kLevels; ++level) {
        const std::string suffix = "." + std::to_string(level);
        chart.levels[level] = {Share(tally.falseRejections[level], tally.genuineProbes),
                               Share(tally.falseAcceptances[level], tally.forgeryProbes)};
        PrintValue(("frr" + suffix).c_str(), chart.levels[level].falseRejection);
        PrintValue(("far" + suffix).c_str(), chart.levels[level].falseAcceptance);
    }
    if (arguments.plot && !WriteFileAtomically(*arguments.plot, RateChartSvg(chart))) {
        std::fprintf(stderr, "inkseal-sig: %s: cannot be written\n", arguments.plot->c_str());
        return kExitError;
    }
    return kExitOk;
}
