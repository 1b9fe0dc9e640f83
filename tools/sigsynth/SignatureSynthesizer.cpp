/*
 * Turns a name into timed pen events. Layout places each letter's skeleton along a cursor with
 * random wobble, Smooth turns each stroke into a Catmull-Rom polyline, and Draw slants, scales and
 * centres the strokes on the pad, then samples them at speed-dependent distances about 10 ms
 * apart. The constructor derives the owner's Hand from the name's hash; Genuine and Forgery
 * perturb a copy of it and pass one seeded generator on to Draw. Because every random draw happens
 * in a fixed order, the same name and seed always reproduce the same events.
 */
#include "tools/sigsynth/SignatureSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/sigsynth/Glyphs.h"
#include "tools/sigsynth/Random.h"

namespace {

// Pad size in pixels; Pixel clamps x into [0, 227] and y into [0, 121].
constexpr double kPadWidth = 228;
constexpr double kPadHeight = 122;
// Pixel row of the baseline; pad y grows downward, so Draw subtracts p.y * xHeight from it.
constexpr double kBaseline = 78;
// Points emitted per control-point segment: a stroke of 3 control points gives 2 * 16 + 1 = 33
// curve points.
constexpr int kCurveSteps = 16;

using Stroke = std::vector<GlyphPoint>;

// The name's strokes in x-height units: each word joined, then its marks.
std::vector<Stroke> Layout(const std::string& name, double jitter, Random& random) {
    std::vector<Stroke> strokes;
    double cursor = 0.0;
    Stroke word;
    std::vector<Stroke> marks;
    // Shifts x by the cursor and adds independent noise of ±jitter to both coordinates, which
    // takes two draws per point.
    const auto wobble = [&](GlyphPoint p, double dx) {
        return GlyphPoint{p.x + dx + random.Uniform(-jitter, jitter),
                          p.y + random.Uniform(-jitter, jitter)};
    };
    // Emits the joined word first and its marks after it, so i dots and t bars are drawn once the
    // word's main stroke is finished.
    const auto endWord = [&] {
        if (!word.empty()) {
            strokes.push_back(std::move(word));
            word.clear();
        }
        for (Stroke& mark : marks) {
            strokes.push_back(std::move(mark));
        }
        marks.clear();
    };
    for (char letter : name) {
        const Glyph* glyph = FindGlyph(letter);
        // Any character without a glyph, such as a space, closes the current word and adds a 0.6
        // x-height gap; an empty name yields no strokes.
        if (glyph == nullptr) {
            endWord();
            cursor += 0.6;
            continue;
        }
        for (const GlyphPoint& p : glyph->path) {
            word.push_back(wobble(p, cursor));
        }
        for (const Stroke& mark : glyph->marks) {
            Stroke placed;
            for (const GlyphPoint& p : mark) {
                placed.push_back(wobble(p, cursor));
            }
            marks.push_back(std::move(placed));
        }
        // Spacing varies by ±5% per letter, so each sample's width differs slightly.
        cursor += glyph->advance * random.Uniform(0.95, 1.05);
    }
    endWord();
    return strokes;
}

// A Catmull-Rom curve through the control points, as a dense polyline.
Stroke Smooth(const Stroke& control) {
    // A one-point stroke is kept as is; Draw then gives it a Down followed by a matching Up.
    if (control.size() < 2) {
        return control;
    }
    Stroke curve;
    for (size_t i = 0; i + 1 < control.size(); ++i) {
        // At the ends the missing neighbour is the end point itself, so the curve still starts and
        // stops on the first and last control points.
        const GlyphPoint& p0 = control[i == 0 ? 0 : i - 1];
        const GlyphPoint& p1 = control[i];
        const GlyphPoint& p2 = control[i + 1];
        const GlyphPoint& p3 = control[std::min(i + 2, control.size() - 1)];
        for (int step = 0; step < kCurveSteps; ++step) {
            // u runs over [0, 1), so each segment adds its start point but never its end point.
            const double u = static_cast<double>(step) / kCurveSteps;
            const auto blend = [u](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * u + (2 * a - 5 * b + 4 * c - d) * u * u +
                              (3 * b - a - 3 * c + d) * u * u * u);
            };
            curve.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // Closes the curve with the end point that no u < 1 reaches.
    curve.push_back(control.back());
    return curve;
}

int32_t Pixel(double value, double limit) {
    // Rounds to the nearest pixel after clamping, e.g. x = 230.4 on the 228-wide pad gives 227.
    return static_cast<int32_t>(std::lround(std::clamp(value, 0.0, limit - 1)));
}

}  // namespace

SignatureSynthesizer::SignatureSynthesizer(std::string name) : name_(std::move(name)) {
    // The name hash seeds the owner's hand, so a name always gets the same hand; draws run in Hand
    // field order, and jitter stays fixed at 0.03.
    Random random(HashText(name_));
    owner_ =
        Hand{random.Uniform(16, 20),   random.Uniform(0.15, 0.35), random.Uniform(0.22, 0.30), 0.03,
             random.Uniform(140, 220), random.Uniform(0.2, 0.35)};
}

std::vector<PenEvent> SignatureSynthesizer::Genuine(uint64_t seed) const {
    // Mixing the scaled seed into the name hash gives each seed its own stream; seed 0 reduces to
    // the name hash.
    Random random(HashText(name_) ^ (seed * 0x9E3779B97F4A7C15ull));
    Hand hand = owner_;
    hand.xHeight *= random.Uniform(0.97, 1.03);
    hand.slant += random.Uniform(-0.03, 0.03);
    hand.speed *= random.Uniform(0.94, 1.06);
    hand.pause *= random.Uniform(0.9, 1.1);
    return Draw(hand, random);
}

std::vector<PenEvent> SignatureSynthesizer::Forgery(uint64_t seed) const {
    // Complementing the hash and using another multiplier keep forgery streams apart from genuine
    // ones with the same seed.
    Random random(~HashText(name_) ^ (seed * 0xD1B54A32D192ED03ull));
    Hand hand = owner_;
    hand.xHeight *= random.Uniform(0.9, 1.1);
    hand.slant += random.Uniform(-0.08, 0.08);
    // A forger draws at about half speed, with three times the wobble, longer pauses and a new
    // speed swing.
    hand.speed *= random.Uniform(0.45, 0.6);
    hand.jitter = 0.09;
    hand.pause *= random.Uniform(1.5, 2.5);
    hand.rhythm = random.Uniform(0.1, 0.4);
    return Draw(hand, random);
}

std::vector<PenEvent> SignatureSynthesizer::Draw(const Hand& hand, Random& random) const {
    const std::vector<Stroke> strokes = Layout(name_, hand.jitter, random);
    double right = 0.0;
    for (const Stroke& stroke : strokes) {
        for (const GlyphPoint& p : stroke) {
            // Rightmost slanted extent in x-heights; centring below treats x = 0 as the left edge,
            // e.g. right 5 at xHeight 18 spans 90 px, so left is about (228 - 90) / 2 = 69.
            right = std::max(right, p.x + p.y * hand.slant);
        }
    }
    const double left = (kPadWidth - right * hand.xHeight) / 2 + random.Uniform(-4, 4);
    const double baseline = kBaseline + random.Uniform(-4, 4);
    const double phase = random.Uniform(0, 2 * std::numbers::pi);
    const double wavelength = random.Uniform(50, 70);

    std::vector<PenEvent> events;
    // Timestamps start between 100000 and 150000 ms and run on across strokes.
    double t = 100000 + random.Between(0, 50000);
    for (const Stroke& stroke : strokes) {
        Stroke path;
        for (const GlyphPoint& p : Smooth(stroke)) {
            path.push_back(
                {left + (p.x + p.y * hand.slant) * hand.xHeight, baseline - p.y * hand.xHeight});
        }
        // Walk the path at a swinging speed, one pen report every ~10 ms.
        double travelled = 0.0;
        double target = 0.0;
        const size_t first = events.size();
        for (size_t i = 0; i < path.size(); ++i) {
            if (i > 0) {
                travelled += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
            }
            // Skips points until the pen has covered the target distance; the last point is always
            // emitted.
            if (travelled < target && i + 1 < path.size()) {
                continue;
            }
            // The first emitted point (always i = 0, since travelled and target start at 0) is
            // Down, the last point is Up, and the rest are Move.
            const PenKind kind = events.size() == first ? PenKind::Down
                                 : i + 1 == path.size() ? PenKind::Up
                                                        : PenKind::Move;
            events.push_back({kind, Pixel(path[i].x, kPadWidth), Pixel(path[i].y, kPadHeight),
                              static_cast<uint32_t>(std::lround(t))});
            const double dt = random.Between(9, 11);
            const double speed =
                hand.speed * (1.0 + hand.rhythm * std::sin(phase + 2 * std::numbers::pi *
                                                                       travelled / wavelength));
            // Next report is speed * dt further along, e.g. 0.2 px/ms over 10 ms gives 2 px; the
            // speed swings sinusoidally with distance travelled.
            target = travelled + speed * dt;
            t += dt;
        }
        // A stroke that emitted only its Down gets an Up at the same spot, so every Down is
        // paired.
        if (events.size() - first == 1) {
            events.push_back({PenKind::Up, events.back().x, events.back().y,
                              static_cast<uint32_t>(std::lround(t))});
        }
        // The pen-up gap between strokes is 0.8 to 1.2 times the hand's pause.
        t += hand.pause * random.Uniform(0.8, 1.2);
    }
    return events;
}
