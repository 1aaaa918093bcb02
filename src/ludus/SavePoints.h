#pragma once

// The moments the school keeps its year; the floor above writes it.
enum class YearSavePoint {
    // The day's bookkeeping is done; the offer or event it brings is still to come.
    DayEnded,
    // The school is shown again after a battle's tally.
    BackFromBattle,
};
void yearSavePoint(YearSavePoint point);

// What the end of a day brings after its bookkeeping: a battle's offer or an
// event, when either is due. A resumed year that was kept before them asks
// for them again.
void bringDaysNews();
