// sigsynth: writes a synthetic signature of a name as a pen file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/sigio/PenFile.h"
#include "tools/sigsynth/SignatureSynthesizer.h"

int main(int argc, char** argv) {
    // Accepts exactly NAME SEED plus an optional third argument, which must be --forgery; anything
    // else prints the usage and exits with 2.
    if (argc < 3 || argc > 4 || (argc == 4 && std::string_view(argv[3]) != "--forgery")) {
        std::fputs(
            "usage: sigsynth NAME SEED [--forgery]\n"
            "Writes a pen file of NAME in cursive (letters a d e i l m n o r t and spaces)\n"
            "to stdout. The same NAME and SEED always give the same file; --forgery draws\n"
            "the name in a forger's hand.\n",
            stderr);
        return 2;
    }
    const SignatureSynthesizer synthesizer(argv[1]);
    // Parsed as decimal; text that is not a number gives seed 0.
    const unsigned long long seed = std::strtoull(argv[2], nullptr, 10);
    const auto events = argc == 4 ? synthesizer.Forgery(seed) : synthesizer.Genuine(seed);
    // The header line records the arguments ahead of the pen events.
    std::printf("# sigsynth %s %s%s\n", argv[1], argv[2], argc == 4 ? " --forgery" : "");
    std::fputs(FormatPenText(events).c_str(), stdout);
    return 0;
}
