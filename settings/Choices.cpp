/*
 * Holds the options page's choice lists as tables of label and stored number, maps list positions
 * to stored numbers and back, and formats a button label for a stored number. The time-lock,
 * prompt and accuracy labels share LabelOf, which prefers the table's text and falls back to a
 * number format; the attempts label always formats the number.
 */
#include "settings/Choices.h"

#include "wcrt.h"

namespace {

const Choice kMaxAttempts[] = {
    {u"none", 0},       {u"3 attempts", 3},   {u"5 attempts", 5},   {u"7 attempts", 7},
    {u"9 attempts", 9}, {u"12 attempts", 12}, {u"30 attempts", 30},
};
const Choice kTimeLock[] = {
    {u"none", 0},        {u"3 minutes", 3}, {u"5 minutes", 5}, {u"10 minutes", 10},
    {u"30 minutes", 30}, {u"1 hour", 60},   {u"2 hours", 120}, {u"HardReset", 444},
};
const Choice kPrompt[] = {
    {u"always", 0},      {u"3 minutes", 3}, {u"5 minutes", 5}, {u"10 minutes", 10},
    {u"30 minutes", 30}, {u"1 hour", 60},   {u"2 hours", 120},
};
const Choice kAccuracy[] = {
    {u"high", 0},
    {u"middle", 1},
    {u"low", 2},
};

template <int N>
constexpr ChoiceTable TableOf(const Choice (&choices)[N]) {
    return {choices, N};
}

// The table's label for `stored`, else `format` with the number.
void LabelOf(const ChoiceTable& table, LONG stored, LPCWSTR format, WCHAR* label, int chars) {
    const int index = ChoiceIndex(table, stored);
    if (index >= 0) {
        swprintf(label, chars, u"%s", table.choices[index].label);
    } else {
        // For example, TimeLockLabel(45) gives "45 min.", while 60 finds "1 hour".
        swprintf(label, chars, format, static_cast<int>(stored));
    }
}

}  // namespace

const ChoiceTable kMaxAttemptsChoices = TableOf(kMaxAttempts);
const ChoiceTable kTimeLockChoices = TableOf(kTimeLock);
const ChoiceTable kPromptChoices = TableOf(kPrompt);
const ChoiceTable kAccuracyChoices = TableOf(kAccuracy);

LONG ChoiceNumber(const ChoiceTable& table, int index, LONG fallback) {
    // Also covers the -1 that ChoiceIndex returns for a number no item stores.
    if (index < 0 || index >= table.count) {
        return fallback;
    }
    return table.choices[index].stored;
}

int ChoiceIndex(const ChoiceTable& table, LONG stored) {
    // The first item storing the number wins.
    for (int i = 0; i < table.count; ++i) {
        if (table.choices[i].stored == stored) {
            return i;
        }
    }
    return -1;
}

void MaxAttemptsLabel(LONG maxAttempts, WCHAR* label, int chars) {
    // Ignores the table: 3 gives "3 atmt.s", not "3 attempts", and any number below 1 gives
    // "none".
    if (maxAttempts < 1) {
        swprintf(label, chars, u"none");
    } else {
        swprintf(label, chars, u"%d atmt.s", static_cast<int>(maxAttempts));
    }
}

void TimeLockLabel(LONG timeLock, WCHAR* label, int chars) {
    LabelOf(kTimeLockChoices, timeLock, u"%d min.", label, chars);
}

void PromptLabel(LONG prompt, WCHAR* label, int chars) {
    LabelOf(kPromptChoices, prompt, u"%d min.", label, chars);
}

void AccuracyLabel(LONG accuracy, WCHAR* label, int chars) {
    LabelOf(kAccuracyChoices, accuracy, u"%d", label, chars);
}
