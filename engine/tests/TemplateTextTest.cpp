/*
 * Tests the text template: FormatTemplate writes three samples, each as a header of six
 * comma-separated integers (point count, x0, y0, t0, tLast, strokeCount) followed by a line of
 * (x/y/t) groups, and ParseTemplate reads them back into a SampleSet. ParseTemplate returns a
 * TemplateStatus holding an error kind and a 1-based line; on any error every slot stays empty,
 * and on success slot 3 is cleared and directions read back as 0. LF and CRLF line ends are both
 * accepted.
 */
#include "engine/TemplateText.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/tests/SampleBuilder.h"

namespace {

// Three samples with every header field distinct and negative coordinates.
void FillEnrolled(SampleSet& set) {
    for (int slot = 0; slot < 3; ++slot) {
        SignatureSample& s = set[slot];
        // The point counts come out as 100, 562 and 1024, the smallest and largest counts the
        // parser accepts and one between.
        FillWave(s, 100 + slot * 462, slot * 0.5, slot + 1);
        s.x0 = 57 + slot;
        s.y0 = 41 - slot;
        s.t0 = 803 + slot * 1000;
        s.tLast = -2 - slot;  // a tick count beyond 2^31 reads back negative
        s.points[1].x = -17;
        // The int32 extremes in x, y and t test negative and full-width numbers in the point
        // groups.
        s.points[2].t = INT32_MIN;
        s.points[3].y = INT32_MAX;
    }
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search resumes past the inserted text, so turning "\n" into "\r\n" does not match its
    // own output again.
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(TemplateTextTest, WritesTheDocumentedFormat) {
    SampleSet set;
    SignatureSample& s = set[0];
    s.pointCount = 3;
    s.x0 = 57;
    s.y0 = 41;
    s.t0 = 803;
    s.tLast = 903;
    s.strokeCount = 2;
    s.points[1] = PenPoint{1.0, 6, -2, 40};
    s.points[2] = PenPoint{2.0, 11, -3, 100};
    // Direction is not written; empty slots 1 and 2 become a zero header and a blank point line,
    // and slot 3 is not written.
    EXPECT_EQ(FormatTemplate(set),
              "3,57,41,803,903,2\n(0/0/0)(6/-2/40)(11/-3/100)\n"
              "0,0,0,0,0,0\n\n0,0,0,0,0,0\n\n");
}

TEST(TemplateTextTest, RoundTripKeepsEveryFieldWithLfAndCrLf) {
    SampleSet written;
    FillEnrolled(written);
    const std::string text = FormatTemplate(written);
    for (const std::string& variant : {text, Replace(text, "\n", "\r\n")}) {
        SampleSet read;
        // A stale probe is planted to show that a successful parse empties slot 3.
        read[3].pointCount = 5;
        const TemplateStatus status = ParseTemplate(variant, read);
        ASSERT_TRUE(status.Ok()) << TemplateErrorText(status.error) << " line " << status.line;
        for (int slot = 0; slot < 3; ++slot) {
            const SignatureSample& w = written[slot];
            const SignatureSample& r = read[slot];
            EXPECT_EQ(r.pointCount, w.pointCount);
            EXPECT_EQ(r.x0, w.x0);
            EXPECT_EQ(r.y0, w.y0);
            EXPECT_EQ(r.t0, w.t0);
            EXPECT_EQ(r.tLast, w.tLast);
            EXPECT_EQ(r.strokeCount, w.strokeCount);
            for (int32_t i = 0; i < w.pointCount; ++i) {
                ASSERT_EQ(r.points[i].x, w.points[i].x) << slot << ":" << i;
                ASSERT_EQ(r.points[i].y, w.points[i].y) << slot << ":" << i;
                ASSERT_EQ(r.points[i].t, w.points[i].t) << slot << ":" << i;
                ASSERT_EQ(r.points[i].direction, 0.0);
            }
        }
        EXPECT_EQ(read[3].pointCount, 0);
    }
}

TEST(TemplateTextTest, RejectsEveryMalformation) {
    SampleSet set;
    for (int slot = 0; slot < 3; ++slot) {
        FillWave(set[slot], 100, 0.0, 1);
    }
    const std::string good = FormatTemplate(set);
    // The offset just past the second newline, where the header of sample 1 begins, so firstLines
    // holds sample 0's two lines.
    const size_t secondSample = good.find('\n', good.find('\n') + 1) + 1;
    const std::string header = good.substr(0, good.find('\n'));  // "100,20,60,0,0,1"
    const std::string firstLines = good.substr(0, secondSample);
    // The last '(' in the text; cutting three characters after it ends the text inside a point
    // group.
    const size_t lastPoint = good.rfind('(');

    struct Case {
        const char* name;
        std::string text;
        TemplateError error;
        int line;
    };
    const Case cases[] = {
        {"empty", "", TemplateError::MissingSample, 1},
        {"two samples", firstLines + firstLines, TemplateError::MissingSample, 5},
        {"five header fields", Replace(good, header, "100,20,60,0,0"), TemplateError::BadHeader, 1},
        {"letter in header", Replace(good, header, "100,20,6O,0,0,1"), TemplateError::BadHeader, 1},
        {"space in header", Replace(good, header, "100, 20,60,0,0,1"), TemplateError::BadHeader, 1},
        {"header number too big", Replace(good, header, "100,2147483648,60,0,0,1"),
         TemplateError::BadHeader, 1},
        {"seven header fields", Replace(good, header, header + ",1"), TemplateError::BadLineEnd, 1},
        {"99 points", Replace(good, header, "99,20,60,0,0,1"), TemplateError::BadPointCount, 1},
        {"1025 points", Replace(good, header, "1025,20,60,0,0,1"), TemplateError::BadPointCount, 1},
        {"negative count", Replace(good, header, "-100,20,60,0,0,1"), TemplateError::BadPointCount,
         1},
        {"fewer points than counted", Replace(good, header, "101,20,60,0,0,1"),
         TemplateError::BadPoint, 2},
        {"more points than counted", firstLines.substr(0, secondSample - 1) + "(1/2/3)\n",
         TemplateError::BadLineEnd, 2},
        {"group of two", Replace(good, "(0/0/0)", "(0/0)"), TemplateError::BadPoint, 2},
        {"no closing parenthesis", Replace(good, "(0/0/0)", "(0/0/0"), TemplateError::BadPoint, 2},
        {"empty number", Replace(good, "(0/0/0)", "(0//0)"), TemplateError::BadPoint, 2},
        {"point number too big", Replace(good, "(0/0/0)", "(0/0/99999999999)"),
         TemplateError::BadPoint, 2},
        {"no last line end", good.substr(0, good.size() - 1), TemplateError::BadLineEnd, 6},
        {"lone carriage return", Replace(good, "\n", "\r"), TemplateError::BadLineEnd, 1},
        {"cut inside a point", good.substr(0, lastPoint + 3), TemplateError::BadPoint, 6},
        {"fourth sample", good + firstLines, TemplateError::TrailingText, 7},
        {"blank line after", good + "\n", TemplateError::TrailingText, 7},
    };
    for (const Case& c : cases) {
        SampleSet read;
        const TemplateStatus status = ParseTemplate(c.text, read);
        EXPECT_EQ(status.error, c.error) << c.name;
        EXPECT_EQ(status.line, c.line) << c.name;
        // Whatever the error, no slot keeps a partly parsed sample.
        for (int slot = 0; slot < SampleSet::kSlots; ++slot) {
            EXPECT_EQ(read[slot].pointCount, 0) << c.name << ", slot " << slot;
        }
    }
}

TEST(TemplateTextTest, AcceptsTheInt32Extremes) {
    SampleSet set;
    for (int slot = 0; slot < 3; ++slot) {
        FillWave(set[slot], 100, 0.0, 1);
    }
    // Both int32 extremes, and a negative time, must survive a write and read.
    set[1].points[50] = PenPoint{0.0, INT32_MIN, INT32_MAX, -1};
    SampleSet read;
    ASSERT_TRUE(ParseTemplate(FormatTemplate(set), read).Ok());
    EXPECT_EQ(read[1].points[50].x, INT32_MIN);
    EXPECT_EQ(read[1].points[50].y, INT32_MAX);
}

}  // namespace
