/*
 * Rejects months outside 1 to 12 with 0; otherwise defers to CalendarDate.
 */
#include "DateHelper.h"

#include "CalendarDate.h"

int DateHelper::dayOfYear(int day, int month, int year) const {
    if (month < 1 || month > 12) {
        return 0;
    }
    return CalendarDate(day, month, year).dayOfYear();
}
