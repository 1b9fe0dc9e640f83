/*
 * Checks the choice tables and label functions of Choices.h. Every item maps to its stored number
 * and back, indices and numbers outside a table fall back, and the label functions format stored
 * numbers, including unknown ones, within the caller's buffer.
 */
#include "settings/Choices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The label is written into a 32-unit buffer and read back up to its NUL.
std::u16string Label(void (*label)(LONG, WCHAR*, int), LONG stored) {
    WCHAR text[32];
    label(stored, text, 32);
    return text;
}

TEST(ChoicesTest, ItemsStoreTheirNumbers) {
    const struct {
        const ChoiceTable& table;
        std::vector<LONG> stored;
    } cases[] = {
        {kMaxAttemptsChoices, {0, 3, 5, 7, 9, 12, 30}},
        {kTimeLockChoices, {0, 3, 5, 10, 30, 60, 120, 444}},
        {kPromptChoices, {0, 3, 5, 10, 30, 60, 120}},
        {kAccuracyChoices, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.table.count, static_cast<int>(c.stored.size()));
        for (int i = 0; i < c.table.count; ++i) {
            EXPECT_EQ(ChoiceNumber(c.table, i, -1), c.stored[i]);
            EXPECT_EQ(ChoiceIndex(c.table, c.stored[i]), i);
        }
        // The fallback argument (-1 here) is returned for an index of -1 and for an index equal to
        // `count`. An unknown number such as 7777 gives index -1.
        EXPECT_EQ(ChoiceNumber(c.table, -1, -1), -1);
        EXPECT_EQ(ChoiceNumber(c.table, c.table.count, -1), -1);
        EXPECT_EQ(ChoiceIndex(c.table, 7777), -1);
    }
    // Item 7 is the last time-lock choice, the one whose stored number is 444.
    EXPECT_EQ(std::u16string(kTimeLockChoices.choices[7].label), u"HardReset");
    EXPECT_EQ(std::u16string(kPromptChoices.choices[0].label), u"always");
    EXPECT_EQ(std::u16string(kMaxAttemptsChoices.choices[5].label), u"12 attempts");
}

TEST(ChoicesTest, ButtonLabels) {
    const struct {
        void (*label)(LONG, WCHAR*, int);
        LONG stored;
        std::u16string expected;
    } cases[] = {
        {MaxAttemptsLabel, 0, u"none"},
        {MaxAttemptsLabel, -4, u"none"},
        {MaxAttemptsLabel, 3, u"3 atmt.s"},
        {MaxAttemptsLabel, 30, u"30 atmt.s"},
        {TimeLockLabel, 0, u"none"},
        {TimeLockLabel, 60, u"1 hour"},
        {TimeLockLabel, 444, u"HardReset"},
        {TimeLockLabel, 7, u"7 min."},
        {PromptLabel, 0, u"always"},
        {PromptLabel, 120, u"2 hours"},
        {PromptLabel, -2147483647 - 1, u"-2147483648 min."},
        {AccuracyLabel, 1, u"middle"},
        {AccuracyLabel, 9, u"9"},
    };
    // The cases also show that a negative attempt count reads "none", that the most negative LONG
    // is printed in full, and that an accuracy outside 0 to 2 is shown as its bare number.
    for (const auto& c : cases) {
        EXPECT_EQ(Label(c.label, c.stored), c.expected) << c.stored;
    }
    // Labels never run past the caller's buffer.
    WCHAR small[4];
    // Four units hold three characters and the NUL, so "HardReset" is cut to "Har".
    TimeLockLabel(444, small, 4);
    EXPECT_EQ(std::u16string(small), u"Har");
}

}  // namespace
