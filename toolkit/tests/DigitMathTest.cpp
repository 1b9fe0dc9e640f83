/*
 * Checks that SplitDigits writes a fixed count of digits, most significant first with leading
 * zeros, and that JoinDigits rebuilds the value from them.
 */
#include <gtest/gtest.h>

#include "toolkit/DigitMath.h"

namespace {

TEST(DigitMathTest, SplitKeepsLeadingZerosAndJoinGivesTheValueBack) {
    struct Case {
        int value;
        int digits[5];
    };
    const Case cases[] = {
        {1234, {0, 1, 2, 3, 4}},
        {98765, {9, 8, 7, 6, 5}},
        {0, {0, 0, 0, 0, 0}},
        {7, {0, 0, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        int digits[5];
        SplitDigits(c.value, digits, 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(digits[i], c.digits[i]) << c.value << " digit " << i;
        }
        EXPECT_EQ(JoinDigits(digits, 5), c.value);
    }
}

// 123456 split into 3 digits keeps only its last three, 456. The digits from -5 join to 0.
TEST(DigitMathTest, ValuesOutsideTheRangeStayDigits) {
    int digits[3];
    SplitDigits(123456, digits, 3);
    EXPECT_EQ(JoinDigits(digits, 3), 456);
    SplitDigits(-5, digits, 3);
    EXPECT_EQ(JoinDigits(digits, 3), 0);
}

}  // namespace
