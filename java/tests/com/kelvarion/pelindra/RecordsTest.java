package com.kelvarion.pelindra;

import static com.kelvarion.pelindra.Checks.check;
import static com.kelvarion.pelindra.Checks.checkEquals;

import java.util.List;
import java.util.function.IntConsumer;
import java.util.function.Supplier;

/**
 * The host's records of a game left running for days, without the game: its log lines, its calls
 * into the activity and into the music player each keep the most recent entries, in order, none
 * missing, and never more than their capacity; the refused calls are counted, kept or not.
 *
 * <p>Usage: RecordsTest
 */
public final class RecordsTest {
    private static final int FLOOD = RecentList.CAPACITY * 5 + 3;

    private RecordsTest() {}

    /** A record of the host's: what it is, how an entry is added, what it keeps, an entry's text. */
    private static final class Record {
        final String what;
        final IntConsumer add;
        final Supplier<List<String>> kept;
        final String entry;

        Record(String what, IntConsumer add, Supplier<List<String>> kept, String entry) {
            this.what = what;
            this.add = add;
            this.kept = kept;
            this.entry = entry;
        }
    }

    public static void main(String[] args) {
        Record[] records = {
            new Record("log lines", i -> PelindraLog.line(PelindraLog.CHATTER,
                    "GameThread: call " + i + " refused"), PelindraLog::lines, "GameThread: call %d refused"),
            new Record("activity calls", i -> HostActivity.record("HostActivity", "m" + i),
                    HostActivity::calls, "HostActivity.m%d"),
            new Record("music calls", i -> PelindraMusic.setVolume(i), PelindraMusic::calls,
                    "setVolume %d.00"),
        };
        for (Record r : records) {
            for (int i = 0; i < FLOOD; ++i) r.add.accept(i);
            List<String> kept = r.kept.get();
            check(kept.size() <= RecentList.CAPACITY, r.what + ": " + kept.size() + " kept");
            check(kept.size() >= RecentList.CAPACITY * 3 / 4, r.what + ": " + kept.size() + " kept");
            int first = FLOOD - kept.size();
            for (int i = 0; i < kept.size(); ++i) {
                if (!kept.get(i).equals(String.format(r.entry, first + i))) {
                    check(false, r.what + ": entry " + i + " is " + kept.get(i));
                    break;
                }
            }
        }
        checkEquals((long) FLOOD, PelindraLog.strayCalls(), "refused calls, kept or not");
        Checks.finish();
    }
}
