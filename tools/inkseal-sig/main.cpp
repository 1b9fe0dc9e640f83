// inkseal-sig: the signature engine on the command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/inkseal-sig/Arguments.h"
#include "tools/inkseal-sig/Commands.h"

namespace {

// The same text goes to stderr when no command is given and to stdout for help. The options it
// lists for each command must agree with that command's option mask in kCommands, which is what
// gets passed to ParseArguments.
constexpr const char* kUsage = R"(usage: inkseal-sig COMMAND ...

Runs pen files through the signature pad's capture, comparison and template
code, exactly as the device computes them.

commands:
  compare A.pen B.pen [--comparison walk|dtw]
      walk (default): prints D and A, the position/time and direction measures
      (A is sequence a); dtw: prints the elastic distance (in standard
      deviations per point) and the cells it computed
  enrol A.pen B.pen C.pen -o FILE
      enrols the three samples and writes the template FILE (replaced
      atomically); prints D01 A01 D02 A02 D12 A12 maxD maxA consistent (0 or 1).
      A sample under 100 points: "no. data is not enough." and nothing written
  verify FILE PROBE.pen [--level 0|1|2] [--comparison walk|dtw]
      verifies the probe against the template at accuracy level 0 high,
      1 middle (default) or 2 low; prints verdict (accepted, rejected or
      not-enough), reason, maxD maxA thrD thrA T0D T0A T1D T1A T2D T2A minD minA
      and the diagnostic line the pad would draw. With --comparison dtw (the
      product-key value Comparison 1): verdict, reason, score, threshold and
      the diagnostic line
  show FILE
      prints each template sample's header fields
  eval DIR [--plot FILE.svg] [--comparison walk|dtw|both] [--enrol A,B,C]
           [--users FIRST-LAST] [--variant CHANGE,...]
      accuracy on a folder of u<user>_s<sample>.pen files with an index.tsv
      (tab-separated, columns user, sample, genuine, ...): per user, enrols the
      first three genuine samples of at least 100 points, reloads them through
      the template text, verifies every other signature at each level; prints
      the false-rejection (frr.L) and false-acceptance (far.L) rates per level
      and the share of consistent enrolments; progress on stderr. --plot
      also draws the rates per level as a chart in FILE.svg.
      Every probe is also scored: the user's other genuine samples, the
      user's forgeries (far.L) and, as random forgeries, the genuine samples
      of the other reported users (far-random.L); eer-skilled and eer-random
      are the equal error rates over every threshold (-1: the curves never
      meet). --comparison chooses the walk (default), the elastic comparison
      or both side by side (one column each; --plot then draws the
      detection-error trade-off of both on probit axes). --enrol enrols
      those sample numbers instead; --users reports those users only. The
      elastic comparison alone also prints its thresholds at the levels'
      operating points. --variant measures a design change (walk:
      no-strokes, no-minimum; dtw: band-P, full-band, points-N, position,
      position-velocity, raw-scale, no-spread, constant-C, duration-W,
      no-duration)
  --help
      this text

pen files: one pen event a line, "kind x y t" (integers): kind 0 pen down,
1 move, 2 pen up; x, y the pad's client pixels (taken modulo 65536 as the
pad's messages carry them: -1 is 65535); t the tick count in ms. Blank lines
and lines starting with '#' are ignored.

Each command takes only the options shown with it; any other option, or one
given twice, is an error. A pen file of fewer than two points gives a warning.

output: "name value" lines; doubles printed with %.17g.
exit status: 0 success (verify: accepted), 1 verify: not accepted, 2 error.
)";

}  // namespace

// argv[1] names the command and argv[2] onward are its arguments; the process exits with kExitOk,
// kExitError or whatever the command's handler returns.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return kExitError;
    }
    const std::string_view command = argv[1];
    // Help is checked before the command table, so it needs no argument parsing; it prints to
    // stdout and exits with success, unlike a missing command.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    struct Command {
        std::string_view name;
        unsigned options;
        int (*run)(const Arguments&);
    };
    // Each entry pairs a command name with the OR of the option flags it accepts and its handler;
    // a new command needs an entry here and its text in kUsage.
    static constexpr Command kCommands[] = {
        {"compare", kComparisonOption, CompareCommand},
        {"enrol", kOutputOption, EnrolCommand},
        {"verify", kLevelOption | kComparisonOption, VerifyCommand},
        {"show", kNoOptions, ShowCommand},
        {"eval", kPlotOption | kComparisonOption | kEnrolOption | kUsersOption | kVariantOption,
         EvalCommand},
    };
    // A linear search in which the first entry with a matching name wins, so names must be
    // distinct.
    for (const Command& known : kCommands) {
        if (known.name != command) {
            continue;
        }
        Arguments arguments;
        std::string error;
        // Parsing starts at argv index 2, after the program and the command, and is given the
        // command's name and option mask.
        if (!ParseArguments(argc, argv, 2, std::string(command), known.options, arguments, error)) {
            std::fprintf(stderr, "inkseal-sig: %s (see inkseal-sig --help)\n", error.c_str());
            return kExitError;
        }
        // The handler's return value becomes the process exit status directly.
        return known.run(arguments);
    }
    // Reached only when no table entry matched the name.
    std::fprintf(stderr, "inkseal-sig: unknown command %s (see inkseal-sig --help)\n",
                 std::string(command).c_str());
    return kExitError;
}
