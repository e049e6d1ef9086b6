/*
 * Checks the date class against a fixed clock: calendar fields, month lengths, setting the time
 * and the timezone offset. Tests obtain dates through the fixture's helper, which fixes the clock
 * before it takes the snapshot. The clock and the timezone offset are shared by the whole process,
 * so the fixture resets them around the tests.
 */
#include "core/LocalDate.h"
#include "Harness.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"

#include <gtest/gtest.h>

namespace {

// The offset is forgotten both before and after a test, so a value set by one test can't shift the
// hours read by the next. The tests don't delete the dates they get; TearDown clears the
// autorelease pool instead.
class LocalDateTest : public ::testing::Test
{
protected:
    void SetUp() override { game::LocalDate::forgetTimezoneOffset(); }
    void TearDown() override
    {
        engine::AutoreleasePool::getInstance().clear();
        engine::Clock::getInstance().setReal();
        game::LocalDate::forgetTimezoneOffset();
    }

    // The clock must be fixed before the date is created, since the date reads the current time at
    // creation. The clock stays fixed until TearDown.
    static game::LocalDate* at(const std::string& when)
    {
        engine::Clock::getInstance().setFixed(testsupport::Harness::parseClock(when));
        return game::LocalDate::createWithCurrentTime();
    }
};

} // namespace

TEST_F(LocalDateTest, ASnapshotGivesTheLocalCalendar)
{
    const game::LocalDate* date = at("2026-12-31T23:59");
    EXPECT_EQ(date->getYear(), 2026);
    // Months count from 0, so December is 11. Weekdays count from Sunday as 0, which makes this
    // Thursday 4.
    EXPECT_EQ(date->getMonth(), 11);
    EXPECT_EQ(date->getDay(), 31);
    EXPECT_EQ(date->getHours(), 23);
    EXPECT_EQ(date->getMinutes(), 59);
    EXPECT_EQ(date->getWeek(), 4);
    EXPECT_EQ(date->description(), "2026 11 31 23 59 0 0");
}

// A signed 32-bit count of seconds since 1970 runs out in January 2038, so a date in 2040 fails if
// the time is narrowed to that width.
TEST_F(LocalDateTest, DatesAfter2038StayRight)
{
    const game::LocalDate* date = at("2040-05-17T08:30");
    EXPECT_EQ(date->getYear(), 2040);
    EXPECT_EQ(date->getMonth(), 4);
    EXPECT_EQ(date->getDay(), 17);
    EXPECT_EQ(date->getHours(), 8);
    EXPECT_EQ(date->getMinutes(), 30);
    EXPECT_DOUBLE_EQ(date->getTime(), static_cast<double>(testsupport::Harness::parseClock("2040-05-17T08:30")));
}

// Day 0 is not a calendar day, which tells an unset date from one holding the epoch, whose day
// would be 1.
TEST_F(LocalDateTest, CreateGivesZeroFields)
{
    const game::LocalDate* date = game::LocalDate::create();
    EXPECT_EQ(date->getDay(), 0);
    EXPECT_EQ(date->getTime(), 0.0);
    EXPECT_EQ(date->getMicroseconds(), 0);
}

// getNoofDays counts months from 1, unlike getMonth, and takes the year from the date. 2100 is
// divisible by 100 but not by 400, so its February has 28 days, while 2000 has 29. Months 0 and 13
// give 0.
TEST_F(LocalDateTest, DaysInAMonth)
{
    struct Case
    {
        const char* when;
        int month;
        int days;
    };
    const Case cases[] = {
        {"2024-06-01T00:00", 2, 29},  {"2023-06-01T00:00", 2, 28}, {"2100-06-01T00:00", 2, 28},
        {"2000-06-01T00:00", 2, 29},  {"2023-06-01T00:00", 1, 31}, {"2023-06-01T00:00", 4, 30},
        {"2023-06-01T00:00", 12, 31}, {"2023-06-01T00:00", 0, 0},  {"2023-06-01T00:00", 13, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.when) + " month " + std::to_string(c.month));
        EXPECT_EQ(at(c.when)->getNoofDays(c.month), c.days);
    }
}

// The fraction passed in is dropped and the old microseconds stay: 3600.7 becomes 3600, and with
// the 250000 microseconds from creation getTime gives 3600.25.
TEST_F(LocalDateTest, SetTimeKeepsWholeSecondsAndTheMicroseconds)
{
    game::LocalDate* date = game::LocalDate::createWithTimevalWithLocaltime({100, 250000});
    EXPECT_EQ(date->setTime(3600.7), 3600.0);
    EXPECT_EQ(date->getHours(), 1);
    EXPECT_EQ(date->getMicroseconds(), 250000);
    EXPECT_DOUBLE_EQ(date->getTime(), 3600.25);
}

TEST_F(LocalDateTest, ATimezoneOffsetMovesTheLocalTimeOfEveryDate)
{
    game::LocalDate* date = at("2026-03-02T10:00");
    EXPECT_EQ(game::LocalDate::getTimezoneOffset(), 0);
    date->setTimezoneOffset(3600);
    EXPECT_EQ(date->getHours(), 11);
    EXPECT_EQ(game::LocalDate::getTimezoneOffset(), 3600);
    // Syncing again must not add the offset a second time: 10:00 plus 3600 seconds is 11:00, and
    // it stays 11:00.
    date->syncFromUTCDate();
    EXPECT_EQ(date->getHours(), 11);
}

// Rebuilding the time from the calendar fields must undo the conversion that filled them.
TEST_F(LocalDateTest, ALocalCalendarConvertsBackToTheSameTime)
{
    game::LocalDate* date = at("2031-07-04T16:45");
    const double time = date->getTime();
    date->syncFromLocalDate();
    EXPECT_DOUBLE_EQ(date->getTime(), time);
}
