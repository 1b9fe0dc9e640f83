// soundgen match|failed OUT.wav: writes one of the product's two sounds as
// 16-bit mono PCM at 22050 Hz. "match" is a short rising two-note chime,
// "failed" a low falling double buzz. The file is written to a temporary
// name and renamed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double startSeconds;
    double seconds;
    double hertz;
    double endHertz;  // glides linearly from hertz
    bool square;
};

// Mixes notes additively into totalSeconds * 22050 samples, e.g. 0.45 s gives 9922; note parts
// past the end are dropped.
std::vector<int16_t> Render(const std::vector<Note>& notes, double totalSeconds) {
    std::vector<double> mix(static_cast<size_t>(totalSeconds * kRate), 0.0);
    for (const Note& n : notes) {
        const size_t first = static_cast<size_t>(n.startSeconds * kRate);
        const size_t count = static_cast<size_t>(n.seconds * kRate);
        double phase = 0.0;
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Frequency glides linearly from hertz to endHertz; phase is accumulated step by step
            // so the glide stays continuous.
            const double hz = n.hertz + (n.endHertz - n.hertz) * t / n.seconds;
            phase += 2.0 * kPi * hz / kRate;
            // A quick attack and an exponential fade keep the ends click-free.
            const double envelope = std::min(1.0, t / 0.005) * std::exp(-3.0 * t / n.seconds);
            // A square wave of ±0.6, or a sine with 30% second harmonic.
            const double wave = n.square ? (std::sin(phase) >= 0 ? 0.6 : -0.6)
                                         : std::sin(phase) + 0.3 * std::sin(2.0 * phase);
            // The 0.4 gain leaves headroom for overlapping notes; any sum past ±1 is clamped
            // below.
            mix[first + i] += 0.4 * envelope * wave;
        }
    }
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const double v = std::max(-1.0, std::min(1.0, mix[i]));
        samples[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return samples;
}

// Little-endian, low byte first, as WAV fields require.
void Put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

std::string EncodeWav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string s = "RIFF";
    // RIFF size is the 44-byte header plus data, minus the 8 bytes of "RIFF" and this field.
    Put(s, 36 + dataBytes, 4);
    s += "WAVEfmt ";
    Put(s, 16, 4);
    Put(s, 1, 2);  // PCM
    Put(s, 1, 2);  // mono
    Put(s, kRate, 4);
    // Byte rate and block align for 16-bit mono: 2 bytes per sample.
    Put(s, kRate * 2, 4);
    Put(s, 2, 2);
    Put(s, 16, 2);
    s += "data";
    Put(s, dataBytes, 4);
    for (const int16_t v : samples) {
        // The unsigned cast keeps the two's-complement bits of negative samples.
        Put(s, static_cast<uint16_t>(v), 2);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen match|failed OUT.wav\n");
        return 2;
    }
    const std::string_view kind = argv[1];
    std::vector<int16_t> samples;
    if (kind == "match") {
        // 880 Hz, then 1318.5 Hz from 0.12 s, overlapping the first note's last 60 ms.
        samples =
            Render({{0.00, 0.18, 880.0, 880.0, false}, {0.12, 0.30, 1318.5, 1318.5, false}}, 0.45);
    } else if (kind == "failed") {
        // Two square-wave notes that glide downward, with a 40 ms gap between them.
        samples =
            Render({{0.00, 0.16, 220.0, 196.0, true}, {0.20, 0.26, 196.0, 165.0, true}}, 0.48);
    } else {
        std::fprintf(stderr, "soundgen: unknown sound '%s'\n", argv[1]);
        return 2;
    }
    const std::filesystem::path out = argv[2];
    // Writing to OUT.tmp and renaming means OUT is replaced only after a full write.
    const std::filesystem::path temporary = out.string() + ".tmp";
    {
        const std::string bytes = EncodeWav(samples);
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushes before the state check so buffered write errors show up in it.
        file.flush();
        if (!file) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    std::error_code error;
    // The error_code overload reports failure instead of throwing; the temporary file is then left
    // in place.
    std::filesystem::rename(temporary, out, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
