/*
 * Constant tables that lead from a race's start place, and for shared places its first speed, to a
 * track name. They are tied together by position alone: entry n is element n - 1, and the splits
 * refer to entries and slots by number, so inserting in the middle would shift every later number.
 * New rows therefore go at the end, with the counts in the header raised to match; too few
 * initializers would still compile and leave zero signatures or null names. Signatures can lie
 * very close: entries 18 and 19 differ by 61 units, 0.00061 m, yet name different tracks.
 */
#include "analysis/track_tables.h"

namespace kolvari {

// Start signatures of the known start places, entry 1 first. Entries 1 to 87
// ascend; 88 to 91 were added later and are out of order.
const std::array<std::int32_t, kTrackEntryCount> TrackStartSignatures = {
    -199819046, -162240210, -136207591, -133657621, -121790875, -110641016,
    -110283542, -107296704, -103205774, -101134388, -101022645, -98644954,
    -98241284, -98241272, -98139573, -97646360, -95247696, -94331254,
    -94331193, -92268726, -91310559, -90602065, -90243107, -87224048,
    -83082276, -83002801, -82548682, -82390879, -78977078, -76293418,
    -76292166, -68680793, -60757253, -44190051, -38097676, -36586932,
    -27478090, -27470095, -26693094, -15040089, -11332723, -10210336,
    -9610559, -7383201, -7325438, -7250221, -7117978, -6510287,
    -1802070, -1433753, -1044533, -305333, 45514, 1540245,
    1942114, 2319534, 2325290, 2428097, 2490606, 2557748,
    2562381, 2725387, 2882034, 3135463, 4136487, 4830474,
    4899336, 4950332, 6125320, 13607730, 26426352, 26491196,
    35228724, 42135669, 43038144, 49798131, 50017204, 53146564,
    61215692, 106691632, 139274469, 188354779, 206380269, 264589078,
    267776516, 360348845, 555227612, 335245099, 303569660, -166703765,
    -3167558,
};

// Neutral stand-ins for the game's track names; real names can replace these
// texts here and nowhere else. Slot 14 repeats slot 13 (entry 14 shows slot
// 13); slots 92 to 94 name the second tracks of the start places of entries
// 3, 49 and 65.
const std::array<const char*, kTrackSlotCount> TrackDisplayNames = {
    "Track 01 A / Track 01 B",  // 1
    "Track 02",  // 2
    "Track 03",  // 3
    "Track 04",  // 4
    "Track 05",  // 5
    "Track 06",  // 6
    "Track 07",  // 7
    "Track 08",  // 8
    "Track 09",  // 9
    "Track 10",  // 10
    "Track 11",  // 11
    "Track 12",  // 12
    "Track 13 A / Track 13 B / Track 13 C",  // 13
    "Track 13 A / Track 13 B / Track 13 C",  // 14
    "Track 15",  // 15
    "Track 16",  // 16
    "Track 17",  // 17
    "Track 18 A / Track 18 B",  // 18
    "Track 19",  // 19
    "Track 20",  // 20
    "Track 21",  // 21
    "Track 22",  // 22
    "Track 23",  // 23
    "Track 24",  // 24
    "Track 25",  // 25
    "Track 26",  // 26
    "Track 27",  // 27
    "Track 28 A / Track 28 B",  // 28
    "Track 29",  // 29
    "Track 30",  // 30
    "Track 31",  // 31
    "Track 32",  // 32
    "Track 33",  // 33
    "Track 34",  // 34
    "Track 35",  // 35
    "Track 36 A / Track 36 B",  // 36
    "Track 37",  // 37
    "Track 38",  // 38
    "Track 39",  // 39
    "Track 40",  // 40
    "Track 41",  // 41
    "Track 42 run A/Track 42 run B/run C/run D",  // 42
    "Track 43",  // 43
    "Track 44 A / Track 44 B / Track 44 C",  // 44
    "Track 45",  // 45
    "Track 46",  // 46
    "Track 47",  // 47
    "Track 48",  // 48
    "Track 49",  // 49
    "Track 50",  // 50
    "Track 51",  // 51
    "Track 52",  // 52
    "Track 53",  // 53
    "Track 54 A / Track 54 B",  // 54
    "Track 55",  // 55
    "Track 56",  // 56
    "Track 57",  // 57
    "Track 58",  // 58
    "Track 59",  // 59
    "Track 60",  // 60
    "Track 61",  // 61
    "Track 62",  // 62
    "Track 63",  // 63
    "Track 64",  // 64
    "Track 65",  // 65
    "Track 66",  // 66
    "Track 67",  // 67
    "Track 68",  // 68
    "Track 69",  // 69
    "Track 70",  // 70
    "Track 71",  // 71
    "Track 72",  // 72
    "Track 73",  // 73
    "Track 74",  // 74
    "Track 75",  // 75
    "Track 76 A / Track 76 B",  // 76
    "Track 77",  // 77
    "Track 78",  // 78
    "Track 79 A / Track 79 B",  // 79
    "Track 80",  // 80
    "Track 81",  // 81
    "Track 82",  // 82
    "Track 83",  // 83
    "Track 84",  // 84
    "Track 85",  // 85
    "Track 86",  // 86
    "Track 87",  // 87
    "Track 88",  // 88
    "Track 89",  // 89
    "Track 90",  // 90
    "Track 91",  // 91
    "Track 03 second",  // 92
    "Track 49 second",  // 93
    "Track 65 second",  // 94
};

// Each row gives an entry, then two pairs of speed and slot. Speeds are in units of 0.00001 km/h:
// at entry 3, 1282946 is 12.82946 km/h and leads to slot 3, while 1272902 is 12.72902 km/h and
// leads to slot 92, element 91 of the names. Slots 92 to 94 have no start signature of their own.
// The speeds need their full precision: the two of entry 65 are 287 units apart, 0.00287 km/h, and
// both would become 12.66 if rounded to two decimals. Neither speed is the larger by rule, as
// entries 3 and 49 show.
const std::array<SpeedSplit, kSpeedSplitCount> SpeedSplits = {{
    {3, 1282946, 3, 1272902, 92},
    {49, 1181553, 49, 1292310, 93},
    {65, 1266037, 65, 1266324, 94},
}};

}  // namespace kolvari
