/*
 * Maps month 1 to 12 onto a table of twelve short names: month 3 reads index 2, "Mar.".
 */
#include "InkLogin/MonthNames.h"

namespace {

const LPCWSTR kMonthNames[12] = {u"Jan.", u"Feb.", u"Mar.", u"Apr.", u"May.", u"Jun.",
                                 u"Jul.", u"Aug.", u"Sep.", u"Oct.", u"Nov.", u"Dec."};

}  // namespace

LPCWSTR MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : u"";
}
