/*
 * Measures the accuracy of the walk comparison, the elastic (DTW) comparison, or both, over a
 * folder of pen files. EvalCommand first captures each reported signature once through a pad's
 * probe slot, copying its header, points and DTW features into a Captured. It then takes each
 * user's run of captures in turn. EvaluateUser enrols that user, reloads the template through its
 * text form and scores every relevant probe into the Tally. For design configurations it also
 * checks the pad's own Verify verdicts against the scores. The totals print as per-level rates and
 * equal error rates, optionally with an SVG chart.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/DtwComparison.h"
#include "engine/TemplateText.h"
#include "engine/Warp.h"
#include "tools/inkseal-sig/Commands.h"
#include "tools/inkseal-sig/DetChart.h"
#include "tools/inkseal-sig/ErrorRates.h"
#include "tools/inkseal-sig/EvalSet.h"
#include "tools/inkseal-sig/EvalVariants.h"
#include "tools/inkseal-sig/Output.h"
#include "tools/inkseal-sig/RateChart.h"
#include "tools/sigio/PenFile.h"
#include "tools/sigio/ReplayPad.h"
#include "tools/sigio/TextFile.h"

namespace {

// The accuracy levels, indexed 0 to 2 wherever Verify and the threshold functions take a level.
constexpr int kLevels = 3;
// Score of a probe refused before any comparison. It lies above every finite threshold, and
// TradeOff never uses it as a threshold.
constexpr double kRefused = HUGE_VAL;

struct SampleHeader {
    int32_t pointCount = 0;
    int32_t strokeCount = 0;
};

// A signature as the pad captured it, once for every user it is compared with.
struct Captured {
    // Points into EvalCommand's signatures vector, which is not resized once capture starts, so
    // the pointer stays valid for the whole evaluation.
    const EvalSignature* signature = nullptr;
    std::vector<PenEvent> events;
    SampleHeader header;
    std::vector<PenPoint> points;
    // Held by pointer, so moving a Captured into the vector moves only the pointer.
    std::unique_ptr<DtwSample> features;
};

// Totals across users: users counts every run seen, enrolled only those Enrol accepted, and
// consistent those whose enrolment pad reported consistency. walk and dtw receive scores only for
// the comparisons in the plan.
struct Tally {
    long users = 0;
    long enrolled = 0;
    long consistent = 0;
    ScoreLists walk;
    ScoreLists dtw;
    // Per level, the product's own verdicts on the user's genuine probes and
    // skilled forgeries; they must agree with the walk's scores.
    long engineRejections[kLevels] = {};
    long engineAcceptances[kLevels] = {};
};

bool InReport(const Arguments& arguments, int user) {
    // Both ends of the reported range are inclusive.
    return user >= arguments.firstUser && user <= arguments.lastUser;
}

bool IsEnrolSample(const Arguments& arguments, int sample) {
    for (const int chosen : arguments.enrol) {
        if (chosen == sample) {
            return true;
        }
    }
    return false;
}

// Signs the enrolment into `pad`: the chosen sample numbers, or else the
// first three genuine samples of at least 100 points. Returns the indexes
// into `all` of the samples enrolled, empty when the pad refused one or too
// few were usable.
std::vector<size_t> Enrol(const Arguments& arguments, const std::vector<Captured>& all,
                          size_t first, size_t end, ReplayPad& pad) {
    // Enrolment uses its own pad, separate from the login pad that later verifies probes.
    SignatureEngine& engine = pad.Engine();
    std::vector<size_t> enrolled;
    // Candidates are taken in sample order within the user's run, and the loop stops as soon as
    // kEnrolled samples are accepted.
    for (size_t k = first; k < end && enrolled.size() < SampleSet::kEnrolled; ++k) {
        const EvalSignature& s = *all[k].signature;
        const bool chosen =
            arguments.enrol.empty() ? s.genuine : IsEnrolSample(arguments, s.sample);
        if (!chosen) {
            continue;
        }
        pad.Sign(all[k].events);
        // The sample just signed sits in the engine's current slot. Below kMinSamplePoints it is
        // skipped when choosing automatically, but fails the whole enrolment when sample numbers
        // were given.
        if (engine.Samples()[engine.current].pointCount >= kMinSamplePoints) {
            engine.AcceptSample();
            enrolled.push_back(k);
        } else if (!arguments.enrol.empty()) {
            return {};
        }
    }
    // A user with fewer usable samples, such as only two genuine samples above the minimum, gets
    // an empty result and is left out.
    if (enrolled.size() < SampleSet::kEnrolled) {
        return {};
    }
    return enrolled;
}

// The walk's score: the smallest scale of both thresholds that accepts the
// probe, or refused at every scale. At level L the product accepts exactly
// the scores at or below its factor (1.0, 1.3, 1.7).
double WalkScore(const SignatureEngine& login, const Captured& probe, WalkVariant variant) {
    // NoStrokesNoMinimum lowers the point floor to 2; the other variants keep kMinSamplePoints.
    const int32_t minimum = variant == WalkVariant::NoStrokesNoMinimum ? 2 : kMinSamplePoints;
    if (probe.header.pointCount < minimum) {
        return kRefused;
    }
    const SampleSet& samples = login.Samples();
    // Only the design variant refuses on stroke count, using the range of the enrolled samples:
    // enrolled counts 2, 3 and 3 admit probes with 2 or 3 strokes.
    if (variant == WalkVariant::Design) {
        const auto [lo, hi] =
            std::minmax({samples[0].strokeCount, samples[1].strokeCount, samples[2].strokeCount});
        if (probe.header.strokeCount < lo || probe.header.strokeCount > hi) {
            return kRefused;
        }
    }
    double minD = HUGE_VAL;
    double minA = HUGE_VAL;
    // Each measure takes its best match over the enrolled samples independently, so minD and minA
    // may come from different samples.
    for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
        minD = std::min(minD, WarpDistance(samples[slot].Points(), probe.points));
        minA = std::min(minA, WarpDirection(samples[slot].Points(), probe.points));
    }
    // A positive limit divides. A limit of zero or less accepts only a zero measure: minD 0 scales
    // to 0, while minD 0.5 is refused.
    const auto scale = [](double value, double limit) {
        return limit > 0 ? value / limit : (value > 0 ? kRefused : 0.0);
    };
    // A probe passes a scale only when both measures do, so the score is the larger ratio. Ratios
    // 0.8 and 1.2 give 1.2, which a threshold of 1.0 refuses.
    return std::max(scale(minD, login.maxD), scale(minA, login.maxA));
}

double LevelThreshold(bool dtw, int level) {
    // The two comparisons score on different scales, so each score is judged only against its own
    // comparison's thresholds.
    return dtw ? DtwThreshold(level) : LevelFactor(level);
}

bool IsDesign(const DtwOptions& options) {
    // True only when every option a variant can change equals a default-constructed DtwOptions.
    // Only then are the pad's verdicts expected to match the scores.
    const DtwOptions design;
    return options.features.maxPoints == design.features.maxPoints &&
           options.features.features == design.features.features &&
           options.features.zNormalise == design.features.zNormalise &&
           options.bandPercent == design.bandPercent &&
           options.divideBySpread == design.divideBySpread &&
           options.spreadConstant == design.spreadConstant &&
           options.durationWeight == design.durationWeight;
}

double DtwProbeScore(const DtwReferences& references, const Captured& probe,
                     const DtwOptions& options) {
    // The point floor comes from the references, and a shorter probe is refused like a walk probe
    // below its floor.
    if (probe.header.pointCount < DtwMinProbePoints(references)) {
        return kRefused;
    }
    return DtwScore(references, *probe.features, options);
}

// One user: enrols, reloads the template as the login program would, and
// scores every probe: the user's other genuine samples, the user's skilled
// forgeries and the genuine samples of the other reported users.
bool EvaluateUser(const Arguments& arguments, const EvalPlan& plan,
                  const std::vector<Captured>& all, size_t first, size_t end, Tally& tally) {
    // A user whose enrolment is refused still counts in tally.users but adds no scores.
    ReplayPad enrolPad;
    const std::vector<size_t> enrolled = Enrol(arguments, all, first, end, enrolPad);
    if (enrolled.empty()) {
        return true;  // not enough usable genuine samples: the user is left out
    }
    ++tally.enrolled;
    tally.consistent += enrolPad.consistent.value_or(false) ? 1 : 0;

    auto reloaded = std::make_unique<SampleSet>();
    // Formatting and re-parsing the template makes login score the samples as they read back from
    // a file. A failed parse stops the whole evaluation.
    if (!ParseTemplate(FormatTemplate(enrolPad.Engine().Samples()), *reloaded).Ok()) {
        std::fputs("\ninkseal-sig: a template did not survive its own round trip\n", stderr);
        return false;
    }
    ReplayPad loginPad;
    SignatureEngine& login = loginPad.Engine();
    // The login engine takes ownership of the reloaded samples, which also serve as the DTW
    // references below.
    login.AdoptTemplate(std::move(reloaded));
    auto references = std::make_unique<DtwReferences>();
    // With only the walk planned, default DTW options are used here, and the resulting scores are
    // never stored.
    PrepareDtwReferences(login.Samples(), *references, plan.dtw.value_or(DtwOptions{}));

    const int user = all[first].signature->user;
    // Every capture is scanned, not only this user's run, so other users' genuine signatures serve
    // as random forgeries.
    for (size_t k = 0; k < all.size(); ++k) {
        const Captured& probe = all[k];
        const EvalSignature& s = *probe.signature;
        const bool own = s.user == user;
        // Enrolled samples never probe their own template. The user's other genuine samples and
        // all of the user's forgeries do.
        if (own && std::find(enrolled.begin(), enrolled.end(), k) != enrolled.end()) {
            continue;
        }
        if (!own && (!s.genuine || !InReport(arguments, s.user))) {
            continue;
        }
        // Index 0 is the walk and 1 is DTW. A comparison missing from the plan gets a null list,
        // and its placeholder score of 0 is never stored.
        ScoreLists* lists[2] = {plan.walk ? &tally.walk : nullptr, plan.dtw ? &tally.dtw : nullptr};
        const double scores[2] = {plan.walk ? WalkScore(login, probe, *plan.walk) : 0.0,
                                  plan.dtw ? DtwProbeScore(*references, probe, *plan.dtw) : 0.0};
        for (int c = 0; c < 2; ++c) {
            // Another user's probe always lands in random; the user's own probes split into
            // genuine or skilled by their flag.
            if (lists[c] != nullptr) {
                (!own        ? lists[c]->random
                 : s.genuine ? lists[c]->genuine
                             : lists[c]->skilled)
                    .push_back(scores[c]);
            }
        }
        // The scores stand for the product's verdicts: checked on the
        // user's own probes, where a disagreement would show.
        const bool designs[2] = {plan.walk == WalkVariant::Design, plan.dtw && IsDesign(*plan.dtw)};
        // Only the user's own probes are replayed through Verify, and only for a comparison in its
        // design configuration.
        for (int c = 0; c < 2; ++c) {
            if (!own || !designs[c]) {
                continue;
            }
            // Setting comparison makes Verify use the same comparison the score came from.
            login.comparison = c == 0 ? kComparisonWalk : kComparisonDtw;
            for (int level = 0; level < kLevels; ++level) {
                // The probe is signed again before each Verify call. A mismatch at any of the
                // three levels ends the evaluation with false.
                loginPad.Sign(probe.events);
                const bool accepted = login.Verify(level);
                // The pad must accept exactly when the score is at or below the level's threshold,
                // the same rule AcceptedShare counts by.
                if (accepted != (scores[c] <= LevelThreshold(c == 1, level))) {
                    std::fprintf(stderr,
                                 "\ninkseal-sig: u%d_s%d: the score disagrees with the pad's "
                                 "verdict at level %d\n",
                                 s.user, s.sample, level);
                    return false;
                }
            }
        }
    }
    return true;
}

double Share(long part, long whole) {
    // An empty whole gives 0 rather than a division by zero.
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

void PrintLine(const std::string& name, const std::vector<double>& values) {
    std::printf("%s", name.c_str());
    for (const double v : values) {
        // %.17g prints enough digits to read every double back exactly.
        std::printf(" %.17g", v);
    }
    std::printf("\n");
}

// The rates per level and the equal error rates, one column per comparison.
void PrintRates(const std::vector<const ScoreLists*>& lists, const std::vector<bool>& dtw) {
    // lists and dtw are parallel: dtw[c] says whether lists[c] is judged on DTW thresholds, and
    // column yields one value per list.
    const auto column = [&](auto value) {
        std::vector<double> values;
        for (size_t c = 0; c < lists.size(); ++c) {
            values.push_back(value(*lists[c], dtw[c]));
        }
        return values;
    };
    PrintLine("genuine-probes",
              column([](const ScoreLists& l, bool) { return double(l.genuine.size()); }));
    PrintLine("forgery-probes",
              column([](const ScoreLists& l, bool) { return double(l.skilled.size()); }));
    PrintLine("random-probes",
              column([](const ScoreLists& l, bool) { return double(l.random.size()); }));
    for (int level = 0; level < kLevels; ++level) {
        const std::string suffix = "." + std::to_string(level);
        // frr is one minus the genuine share accepted: 190 of 200 genuine scores at or below the
        // threshold print 0.05.
        PrintLine("frr" + suffix, column([level](const ScoreLists& l, bool d) {
                      return 1.0 - AcceptedShare(l.genuine, LevelThreshold(d, level));
                  }));
        PrintLine("far" + suffix, column([level](const ScoreLists& l, bool d) {
                      return AcceptedShare(l.skilled, LevelThreshold(d, level));
                  }));
        PrintLine("far-random" + suffix, column([level](const ScoreLists& l, bool d) {
                      return AcceptedShare(l.random, LevelThreshold(d, level));
                  }));
    }
    // A column prints -1 where the two rates never cross.
    PrintLine("eer-skilled", column([](const ScoreLists& l, bool) {
                  return EqualErrorRate(l.genuine, l.skilled);
              }));
    PrintLine("eer-random", column([](const ScoreLists& l, bool) {
                  return EqualErrorRate(l.genuine, l.random);
              }));
}

// The thresholds at the operating points the levels are chosen at.
void PrintOperatingPoints(const ScoreLists& lists) {
    // TradeOff returns its points by rising threshold, which the scans below rely on.
    const auto skilled = TradeOff(lists.genuine, lists.skilled);
    double atEqual = 0;
    double gap = 2;
    double atFewForgeries = 0;
    double atFewRefusals = 0;
    bool refusalsFound = false;
    for (const TradeOffPoint& p : skilled) {
        // A strict comparison keeps the lowest threshold among equal gaps.
        if (std::abs(p.falseRejection - p.falseAcceptance) < gap) {
            gap = std::abs(p.falseRejection - p.falseAcceptance);
            atEqual = p.threshold;
        }
        // Acceptance only grows with the threshold, so the last point still within
        // kHighLevelForgeries is the highest threshold that qualifies. It stays 0 if none does.
        if (p.falseAcceptance <= kHighLevelForgeries) {
            atFewForgeries = p.threshold;
        }
        // Refusal only falls as the threshold rises, so the first point within kLowLevelRefusals
        // is the lowest threshold that qualifies. It stays 0 if none does.
        if (!refusalsFound && p.falseRejection <= kLowLevelRefusals) {
            atFewRefusals = p.threshold;
            refusalsFound = true;
        }
    }
    PrintValue("threshold.skilled-far-5%", atFewForgeries);
    PrintValue("threshold.eer-skilled", atEqual);
    PrintValue("threshold.frr-5%", atFewRefusals);
}

std::vector<DetCurve> Curves(const Tally& tally, const EvalPlan& plan) {
    // Each planned comparison adds two curves in one colour, skilled then random; the third field
    // is true only for the random one.
    std::vector<DetCurve> curves;
    const auto add = [&](const ScoreLists& lists, const char* name, const char* colour) {
        curves.push_back({std::string(name) + ", skilled", colour, false,
                          TradeOff(lists.genuine, lists.skilled)});
        curves.push_back(
            {std::string(name) + ", random", colour, true, TradeOff(lists.genuine, lists.random)});
    };
    if (plan.walk) {
        add(tally.walk, "walk", "#c0392b");
    }
    if (plan.dtw) {
        add(tally.dtw, "dtw", "#2c6fbb");
    }
    return curves;
}

}  // namespace

int EvalCommand(const Arguments& arguments) {
    if (arguments.files.size() != 1) {
        std::fputs("inkseal-sig eval: needs one folder\n", stderr);
        return kExitError;
    }
    EvalPlan plan;
    std::string error;
    // The plan is built before any file is read, so a bad variant fails without touching the
    // folder.
    if (!PlanEvaluation(arguments, plan, error)) {
        std::fprintf(stderr, "inkseal-sig: %s\n", error.c_str());
        return kExitError;
    }
    std::vector<EvalSignature> signatures;
    if (!LoadEvalSet(arguments.files[0], signatures, error)) {
        std::fprintf(stderr, "inkseal-sig: %s\n", error.c_str());
        return kExitError;
    }

    // Every reported signature captured once, as the pad takes it.
    std::vector<Captured> all;
    // One pad captures every signature into its probe slot. Header, points and features are copied
    // out right after each Sign, before the next Sign reuses the pad.
    ReplayPad capture;
    capture.Engine().current = SampleSet::kProbe;
    for (const EvalSignature& signature : signatures) {
        // Users outside the range are never captured, so they are neither enrolled nor used as
        // random probes.
        if (!InReport(arguments, signature.user)) {
            continue;
        }
        Captured c;
        c.signature = &signature;
        if (!LoadPenFile(signature.file, c.events, error)) {
            std::fprintf(stderr, "inkseal-sig: %s\n", error.c_str());
            return kExitError;
        }
        capture.Sign(c.events);
        const SignatureSample& sample = capture.Engine().Samples()[SampleSet::kProbe];
        c.header = {sample.pointCount, sample.strokeCount};
        // Exactly pointCount points are copied out of the sample's buffer.
        c.points.assign(sample.points, sample.points + sample.pointCount);
        c.features = std::make_unique<DtwSample>();
        // Features follow the plan's DTW feature options, or the defaults when only the walk runs.
        ExtractDtwFeatures(sample, *c.features, plan.dtw.value_or(DtwOptions{}).features);
        all.push_back(std::move(c));
    }

    Tally tally;
    // LoadEvalSet sorts by user, so each user's captures form one contiguous run from first to
    // end.
    for (size_t first = 0; first < all.size();) {
        size_t end = first;
        while (end < all.size() && all[end].signature->user == all[first].signature->user) {
            ++end;
        }
        ++tally.users;
        // The count shown is end, the number of signatures covered so far, not the size of this
        // user's run.
        std::fprintf(stderr, "\reval: user %d, %zu of %zu signatures", all[first].signature->user,
                     end, all.size());
        // EvaluateUser fails only on a broken template round trip or a verdict mismatch, and
        // either one stops the command.
        if (!EvaluateUser(arguments, plan, all, first, end, tally)) {
            std::fputs("\ninkseal-sig: the evaluation stopped\n", stderr);
            return kExitError;
        }
        first = end;
    }
    std::fputs("\n", stderr);

    PrintValue("users", tally.users);
    PrintValue("enrolled", tally.enrolled);
    // Printed as a share of enrolled users, 0 when none enrolled.
    PrintValue("consistent", Share(tally.consistent, tally.enrolled));
    std::vector<const ScoreLists*> lists;
    std::vector<bool> dtw;
    if (plan.walk) {
        lists.push_back(&tally.walk);
        dtw.push_back(false);
    }
    if (plan.dtw) {
        lists.push_back(&tally.dtw);
        dtw.push_back(true);
    }
    // The column header appears only when two columns follow.
    if (lists.size() == 2) {
        std::printf("comparison walk dtw\n");
    }
    PrintRates(lists, dtw);
    // Operating points are printed only for DTW evaluated alone.
    if (plan.dtw && !plan.walk) {
        PrintOperatingPoints(tally.dtw);
    }

    if (!arguments.plot) {
        return kExitOk;
    }
    std::string svg;
    // Both comparisons give a DET chart of four curves; a single comparison gives a rate chart of
    // its per-level refusals and forgery acceptances.
    if (arguments.comparison == ComparisonChoice::Both) {
        svg = DetChartSvg(Curves(tally, plan), "owner refused against forgeries let in");
    } else {
        const ScoreLists& l = plan.dtw ? tally.dtw : tally.walk;
        RateChartData chart{{},
                            static_cast<long>(l.genuine.size()),
                            static_cast<long>(l.skilled.size()),
                            tally.users};
        for (int level = 0; level < kLevels; ++level) {
            // Outside the Both case exactly one comparison is planned, so has_value picks its
            // threshold scale.
            const double t = LevelThreshold(plan.dtw.has_value(), level);
            chart.levels[level] = {1.0 - AcceptedShare(l.genuine, t), AcceptedShare(l.skilled, t)};
        }
        svg = RateChartSvg(chart);
    }
    if (!WriteFileAtomically(*arguments.plot, svg)) {
        std::fprintf(stderr, "inkseal-sig: %s: cannot be written\n", arguments.plot->c_str());
        return kExitError;
    }
    return kExitOk;
}
