// The choices the options page offers, in list order, with the number each
// one stores, and the labels the option buttons show for a stored number.
#pragma once

#include "windef.h"

struct Choice {
    LPCWSTR label;  // as the choice list shows it
    LONG stored;
};

struct ChoiceTable {
    const Choice* choices;
    int count;
};

extern const ChoiceTable kMaxAttemptsChoices;
extern const ChoiceTable kTimeLockChoices;
extern const ChoiceTable kPromptChoices;
extern const ChoiceTable kAccuracyChoices;

// The number stored for the item at `index`; `fallback` for an index outside
// the table.
LONG ChoiceNumber(const ChoiceTable& table, int index, LONG fallback);
// The item that stores `stored`, or -1 when none does.
int ChoiceIndex(const ChoiceTable& table, LONG stored);

// Labels of the option buttons, into `label` (`chars` wide characters).
// Numbers the lists never store (a key edited by hand) show as a plain
// count of minutes, or for `Accuracy` as its number.
void MaxAttemptsLabel(LONG maxAttempts, WCHAR* label, int chars);
void TimeLockLabel(LONG timeLock, WCHAR* label, int chars);
void PromptLabel(LONG prompt, WCHAR* label, int chars);
void AccuracyLabel(LONG accuracy, WCHAR* label, int chars);
