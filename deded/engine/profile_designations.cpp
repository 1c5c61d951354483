/*
 * Holds catalogues of structural profile designations as constant text and answers which second
 * value may follow a chosen first one. The literals sit in private arrays, which are published
 * either as read-only views or through the lookup functions further down. A choice from a first
 * list is passed as text to a lookup, which finds its row by exact comparison, leading blanks
 * included, and hands back a view into static data. Nothing here is modified at run time, so calls
 * need no order. Unknown text or a kind out of range gives an empty list or a zero count.
 */
#include "deded/engine/profile_designations.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace tarvo::deded {

namespace {
// The blanks pad each size to four characters and are part of the key, since every text lookup
// below compares whole strings: "80" or " 80" would not equal "  80". Positions matter as well,
// because castellatedParentIndex works with indices into this list, so inserting a size shifts
// every later index.
constexpr std::array<std::string_view, 22> kNormalIBeamSizesData{
    "  80", " 100", " 120", " 140", " 160", " 180", " 200", " 220", " 240", " 260", " 280",
    " 300", " 320", " 340", " 360", " 380", " 400", " 425", " 450", " 475", " 500", " 550"};
// An index is meaningful for one list alone: " 300" stands at position 10 here but at 11 in the
// list above. The sizes differ too, as this list goes from " 240" to " 270" and has no " 260".
constexpr std::array<std::string_view, 18> kIpeSizesData{"  80", " 100", " 120", " 140", " 160", " 180",
                                                         " 200", " 220", " 240", " 270", " 300", " 330",
                                                         " 360", " 400", " 450", " 500", " 550", " 600"};
// Padded to five characters because of " 1000", so three-digit sizes carry two blanks here. "
// 400" from this list is therefore a different key from the " 400" of the four-character lists.
constexpr std::array<std::string_view, 24> kHeSizesData{
    "  100", "  120", "  140", "  160", "  180", "  200", "  220", "  240", "  260", "  280", "  300", "  320",
    "  340", "  360", "  400", "  450", "  500", "  550", "  600", "  650", "  700", "  800", "  900", " 1000"};
// Repeats the entries of the list above from "  400" upwards, with the same two-blank padding.
// These strings are also the row keys of kHeavyHeSuffixesData, so a size added here needs a row
// there, or its lookup comes back empty.
constexpr std::array<std::string_view, 10> kHeavyHeSizesData{"  400", "  450", "  500", "  550", "  600",
                                                             "  650", "  700", "  800", "  900", " 1000"};
// These four strings are the row keys of kHdSuffixesData and must match them character for
// character.
constexpr std::array<std::string_view, 4> kHdSizesData{" 260", " 320", " 360", " 400"};
// Four of the 1000 entries carry a letter suffix and take no leading blank, while the plain one is
// written " 1000". Code that strips or adds blanks before comparing would stop matching it.
constexpr std::array<std::string_view, 9> kHlDesignationsData{"1000AA", "1000A", "1000B", "1000M", " 1000",
                                                              "1100A",  "1100B", "1100M", "1100R"};
constexpr std::array<std::string_view, 6> kHpSizesData{" 220", " 260", " 305", " 320", " 360", " 400"};
// The trailing letter belongs to the key. Sizes up to 360 occur with o alone; from 400 on each
// size occurs twice, first with o and then with v, so the number by itself does not pick out one
// entry.
constexpr std::array<std::string_view, 18> kIpeOvDesignationsData{" 180o", " 200o", " 220o", " 240o", " 270o", " 300o",
                                                                  " 330o", " 360o", " 400o", " 400v", " 450o", " 450v",
                                                                  " 500o", " 500v", " 550o", " 550v", " 600o", " 600v"};
constexpr std::array<std::string_view, 4> kIpe750SuffixesData{" 137", " 147", " 173", " 196"};
constexpr std::array<std::string_view, 17> kGostIBeamSizesData{" 10", " 12", " 14", " 16", " 18", " 20",
                                                               " 22", " 24", " 27", " 30", " 33", " 36",
                                                               " 40", " 45", " 50", " 55", " 60"};
// Sixteen entries, the same length as the economic channel list that follows, but with different
// sizes at the same positions: index 5 is "  80" here and " 140" there. An index saved for one
// list must not be used with the other.
constexpr std::array<std::string_view, 16> kNormalChannelSizesData{"  35", "  40", "  45", "  50", "  65", "  80",
                                                                   " 100", " 120", " 140", " 160", " 180", " 200",
                                                                   " 220", " 240", " 260", " 300"};
constexpr std::array<std::string_view, 16> kEconomicChannelSizesData{"  50", "  65", "  80", " 100", " 120", " 140",
                                                                     " 160", " 180", " 200", " 220", " 240", " 270",
                                                                     " 300", " 330", " 360", " 400"};
constexpr std::array<std::string_view, 9> kUapSizesData{"  80", " 100", " 130", " 150", " 175",
                                                        " 200", " 220", " 250", " 300"};
constexpr std::array<std::string_view, 10> kUaeSizesData{" 100", " 120", " 140", " 160", " 180",
                                                         " 200", " 220", " 240", " 270", " 300"};
// Entries are text and not plain integers: " 6,5" has a decimal comma and " 16a" a letter. An
// integer parse would turn them into 6 and 16, and the latter would then be confused with the
// separate entry " 16".
constexpr std::array<std::string_view, 18> kGostChannelSizesData{"  5", " 6,5", "  8", " 10",  " 12", " 14",
                                                                 " 16", " 16a", " 18", " 18a", " 20", " 22",
                                                                 " 24", " 27",  " 30", " 33",  " 36", " 40"};
constexpr std::array<std::string_view, 24> kEqualAngleSizesData{
    "  20", "  25", "  30", "  35", "  40", "  45", "  50", "  55", "  60", "  65", "  70", "  75",
    "  80", "  90", " 100", " 110", " 120", " 130", " 140", " 150", " 160", " 180", " 200", " 250"};
// Here one leading blank is used whatever the length, so " 45x30" and " 200x100" are not aligned
// by width. The same texts are the row keys of kUnequalAngleThicknessesData, in the same order.
constexpr std::array<std::string_view, 25> kUnequalAngleSizesData{
    " 45x30",  " 50x30",  " 50x40",   " 60x30",  " 60x40",  " 65x50",   " 70x50",  " 75x50",  " 75x55",
    " 80x40",  " 80x60",  " 80x65",   " 90x60",  " 100x50", " 100x65",  " 100x75", " 120x80", " 130x65",
    " 130x90", " 150x75", " 150x100", " 160x80", " 180x90", " 200x100", " 250x90"};
// The third number is already part of the designation, so there is no dependent table for these
// entries; the chosen text is complete by itself. The same holds for the short tees below, whose
// third number may have a decimal comma, as in " 60x30x5,5".
constexpr std::array<std::string_view, 14> kTallTeeDesignationsData{
    " 20x20x3", " 25x25x4", " 30x30x4", " 35x35x5",  " 40x40x5",    " 45x45x6",    " 50x50x6",
    " 60x60x7", " 70x70x8", " 80x80x9", " 90x90x10", " 100x100x11", " 120x120x13", " 140x140x15"};
constexpr std::array<std::string_view, 5> kShortTeeDesignationsData{" 60x30x5,5", " 70x35x6", " 80x40x7", " 100x50x8,5",
                                                                    " 120x60x10"};
// These entries spell out three dimensions, whereas those of the next list are a single number
// padded to four characters. Text from one list cannot match in the other.
constexpr std::array<std::string_view, 3> kZeeDesignationsPnData{" 60x50x5", " 80x65x6", " 100x75x6,5"};
constexpr std::array<std::string_view, 9> kZeeDesignationsDinData{"  30", "  40", "  50", "  60", "  80",
                                                                  " 100", " 120", " 140", " 160"};
// Diameters keep one decimal even when it is zero, as in " 457,0". The welded list writes the same
// diameter as " 457", so a diameter must be looked up in the wall table of its own tube family.
constexpr std::array<std::string_view, 39> kSeamlessTubeDiametersData{
    " 20,0",  " 21,3",  " 25,0",  " 26,9",  " 30,0",  " 31,8",  " 33,7",  " 38,0",  " 42,4",  " 44,5",
    " 48,3",  " 51,0",  " 54,0",  " 57,0",  " 60,3",  " 63,5",  " 70,0",  " 76,1",  " 82,5",  " 88,9",
    " 101,6", " 108,0", " 114,3", " 127,0", " 133,0", " 139,7", " 159,0", " 168,3", " 177,8", " 193,7",
    " 219,1", " 244,5", " 273,0", " 298,5", " 323,9", " 355,6", " 406,4", " 457,0", " 508,0"};
// The ten numbered arrays follow the order of kHeavyHeSizesData: array 0 goes with "  400" and
// array 9 with " 1000". The pairing itself is made in kHeavyHeSuffixesData, so moving a row there
// without its array name would change which suffixes a size offers.
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes0Data{" 299", " 347", " 403", " 468"};
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes1Data{" 312", " 368", " 436", " 519"};
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes2Data{" 320", " 379", " 451", " 534"};
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes3Data{" 330", " 393", " 466", " 552"};
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes4Data{" 340", " 402", " 477", " 564"};
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes5Data{" 347", " 410", " 487", " 579"};
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes6Data{" 356", " 421", " 500", " 594"};
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes7Data{" 377", " 448", " 531", " 627"};
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes8Data{" 396", " 471", " 557", " 661"};
constexpr std::array<std::string_view, 4> kHeavyHeSuffixes9Data{" 415", " 494", " 584", " 694"};
// Connects a size with its permitted suffixes for secondListOf. For "  700" the row yields " 356",
// " 421", " 500" and " 594". A suffix does not identify the size, since " 347" occurs under both "
// 400" and "  650", so the two texts have to be kept together.
constexpr std::array<DependentList, 10> kHeavyHeSuffixesData{{{"  400", kHeavyHeSuffixes0Data},
                                                              {"  450", kHeavyHeSuffixes1Data},
                                                              {"  500", kHeavyHeSuffixes2Data},
                                                              {"  550", kHeavyHeSuffixes3Data},
                                                              {"  600", kHeavyHeSuffixes4Data},
                                                              {"  650", kHeavyHeSuffixes5Data},
                                                              {"  700", kHeavyHeSuffixes6Data},
                                                              {"  800", kHeavyHeSuffixes7Data},
                                                              {"  900", kHeavyHeSuffixes8Data},
                                                              {" 1000", kHeavyHeSuffixes9Data}}};
// The lists for the four sizes differ in length, from 5 entries for " 360" to 20 for " 400". An
// index chosen under one size may therefore lie past the end after the size changes, and has to be
// checked against the new list.
constexpr std::array<std::string_view, 8> kHdSuffixes0Data{" 54,1", " 68,2", "  93", " 114",
                                                           " 142",  " 172",  " 225", " 299"};
constexpr std::array<std::string_view, 9> kHdSuffixes1Data{" 74,2", " 97,6", " 127", " 158", " 198",
                                                           " 245",  " 300",  " 368", " 451"};
constexpr std::array<std::string_view, 5> kHdSuffixes2Data{" 134", " 147", " 162", " 179", " 196"};
constexpr std::array<std::string_view, 20> kHdSuffixes3Data{" 187", " 216", " 237", " 262", " 287", " 314", " 347",
                                                            " 382", " 421", " 463", " 509", " 551", " 592", " 634",
                                                            " 677", " 744", " 818", " 900", " 990", "1086"};
// Keys carry a single blank, as in kHdSizesData. Asking with the five-character "  400" of the HE
// lists finds no row here, although the number is the same.
constexpr std::array<DependentList, 4> kHdSuffixesData{
    {{" 260", kHdSuffixes0Data}, {" 320", kHdSuffixes1Data}, {" 360", kHdSuffixes2Data}, {" 400", kHdSuffixes3Data}}};
constexpr std::array<std::string_view, 1> kHpSuffixes0Data{"57,2"};
constexpr std::array<std::string_view, 2> kHpSuffixes1Data{" 75", " 87,3"};
constexpr std::array<std::string_view, 8> kHpSuffixes2Data{" 88",  " 95",  " 110", " 126",
                                                           " 149", " 180", " 186", " 223"};
constexpr std::array<std::string_view, 5> kHpSuffixes3Data{" 88,5", " 103", " 117", " 147", " 184"};
constexpr std::array<std::string_view, 6> kHpSuffixes4Data{" 84,3", " 109", " 133", " 152", " 174", " 180"};
constexpr std::array<std::string_view, 7> kHpSuffixes5Data{" 122", " 140", " 158", " 176", " 194", " 213", " 231"};
// Rows are keyed by the entries of kHpSizesData. Size " 220" has one suffix and " 305" has eight,
// so callers must take the length from the returned list and not assume a fixed number of choices.
constexpr std::array<DependentList, 6> kHpSuffixesData{{{" 220", kHpSuffixes0Data},
                                                        {" 260", kHpSuffixes1Data},
                                                        {" 305", kHpSuffixes2Data},
                                                        {" 320", kHpSuffixes3Data},
                                                        {" 360", kHpSuffixes4Data},
                                                        {" 400", kHpSuffixes5Data}}};
// A flat list and not a table of rows: nothing in this data narrows these suffixes by the
// designation chosen from kHlDesignationsData.
constexpr std::array<std::string_view, 4> kHlSuffixesData{" 477", " 554", " 642", " 748"};
// The numbered arrays run parallel to kEqualAngleSizesData, array 0 for "  20" up to array 23 for
// " 250". Arrays with equal contents are kept apart, so the values for one size can be edited
// without touching another.
constexpr std::array<std::string_view, 2> kEqualAngleThicknesses0Data{" 3", " 4"};
constexpr std::array<std::string_view, 2> kEqualAngleThicknesses1Data{" 3", " 4"};
constexpr std::array<std::string_view, 3> kEqualAngleThicknesses2Data{" 3", " 4", " 5"};
constexpr std::array<std::string_view, 3> kEqualAngleThicknesses3Data{" 3", " 4", " 5"};
constexpr std::array<std::string_view, 4> kEqualAngleThicknesses4Data{" 3", " 4", " 5", " 6"};
constexpr std::array<std::string_view, 4> kEqualAngleThicknesses5Data{" 3", " 4", " 5", " 6"};
constexpr std::array<std::string_view, 5> kEqualAngleThicknesses6Data{" 3", " 4", " 5", " 6", " 7"};
constexpr std::array<std::string_view, 1> kEqualAngleThicknesses7Data{" 6"};
constexpr std::array<std::string_view, 3> kEqualAngleThicknesses8Data{" 5", " 6", " 8"};
constexpr std::array<std::string_view, 3> kEqualAngleThicknesses9Data{" 6", " 7", " 9"};
constexpr std::array<std::string_view, 3> kEqualAngleThicknesses10Data{" 6", " 7", " 9"};
constexpr std::array<std::string_view, 7> kEqualAngleThicknesses11Data{" 5", " 6", " 7", " 8", " 9", " 10", " 12"};
constexpr std::array<std::string_view, 3> kEqualAngleThicknesses12Data{" 6", " 8", " 10"};
constexpr std::array<std::string_view, 6> kEqualAngleThicknesses13Data{" 6", " 7", " 8", " 9", " 10", " 11"};
constexpr std::array<std::string_view, 6> kEqualAngleThicknesses14Data{" 6", " 7", " 8", " 10", " 12", " 14"};
constexpr std::array<std::string_view, 2> kEqualAngleThicknesses15Data{" 10", " 12"};
constexpr std::array<std::string_view, 5> kEqualAngleThicknesses16Data{" 10", " 11", " 12", " 13", " 15"};
constexpr std::array<std::string_view, 1> kEqualAngleThicknesses17Data{" 12"};
constexpr std::array<std::string_view, 2> kEqualAngleThicknesses18Data{" 13", " 15"};
constexpr std::array<std::string_view, 5> kEqualAngleThicknesses19Data{" 12", " 14", " 15", " 18", " 20"};
constexpr std::array<std::string_view, 4> kEqualAngleThicknesses20Data{" 12", " 15", " 17", " 19"};
constexpr std::array<std::string_view, 4> kEqualAngleThicknesses21Data{" 16", " 18", " 20", " 22"};
constexpr std::array<std::string_view, 8> kEqualAngleThicknesses22Data{" 16", " 18", " 20", " 22",
                                                                       " 24", " 26", " 28", " 30"};
constexpr std::array<std::string_view, 6> kEqualAngleThicknesses23Data{" 18", " 20", " 22", " 24", " 26", " 28"};
// Has one row for each of the 24 sizes, with the size list's four-character padding. "  55" leads
// to the single thickness " 6", while " 200" leads to eight values from " 16" to " 30". The
// cold-formed angle tables write " 50" with one blank, so their keys do not match the two-digit
// rows here.
constexpr std::array<DependentList, 24> kEqualAngleThicknessesData{
    {{"  20", kEqualAngleThicknesses0Data},  {"  25", kEqualAngleThicknesses1Data},
     {"  30", kEqualAngleThicknesses2Data},  {"  35", kEqualAngleThicknesses3Data},
     {"  40", kEqualAngleThicknesses4Data},  {"  45", kEqualAngleThicknesses5Data},
     {"  50", kEqualAngleThicknesses6Data},  {"  55", kEqualAngleThicknesses7Data},
     {"  60", kEqualAngleThicknesses8Data},  {"  65", kEqualAngleThicknesses9Data},
     {"  70", kEqualAngleThicknesses10Data}, {"  75", kEqualAngleThicknesses11Data},
     {"  80", kEqualAngleThicknesses12Data}, {"  90", kEqualAngleThicknesses13Data},
     {" 100", kEqualAngleThicknesses14Data}, {" 110", kEqualAngleThicknesses15Data},
     {" 120", kEqualAngleThicknesses16Data}, {" 130", kEqualAngleThicknesses17Data},
     {" 140", kEqualAngleThicknesses18Data}, {" 150", kEqualAngleThicknesses19Data},
     {" 160", kEqualAngleThicknesses20Data}, {" 180", kEqualAngleThicknesses21Data},
     {" 200", kEqualAngleThicknesses22Data}, {" 250", kEqualAngleThicknesses23Data}}};
// Numbered in the order of kUnequalAngleSizesData. The steps within an array are irregular, for
// instance " 7", " 8", " 9", " 11" in array 15, so values cannot be filled in from the first and
// last one as is done for tube walls.
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses0Data{" 4", " 5"};
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses1Data{" 4", " 5"};
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses2Data{" 4", " 5"};
constexpr std::array<std::string_view, 1> kUnequalAngleThicknesses3Data{" 5"};
constexpr std::array<std::string_view, 3> kUnequalAngleThicknesses4Data{" 5", " 6", " 7"};
constexpr std::array<std::string_view, 3> kUnequalAngleThicknesses5Data{" 5", " 7", " 9"};
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses6Data{" 6", " 7"};
constexpr std::array<std::string_view, 4> kUnequalAngleThicknesses7Data{" 6", " 7", " 8", " 9"};
constexpr std::array<std::string_view, 3> kUnequalAngleThicknesses8Data{" 5", " 7", " 9"};
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses9Data{" 6", " 8"};
constexpr std::array<std::string_view, 1> kUnequalAngleThicknesses10Data{" 7"};
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses11Data{" 8", " 10"};
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses12Data{" 6", " 8"};
constexpr std::array<std::string_view, 3> kUnequalAngleThicknesses13Data{" 6", " 8", " 10"};
constexpr std::array<std::string_view, 3> kUnequalAngleThicknesses14Data{" 7", " 9", " 11"};
constexpr std::array<std::string_view, 4> kUnequalAngleThicknesses15Data{" 7", " 8", " 9", " 11"};
constexpr std::array<std::string_view, 4> kUnequalAngleThicknesses16Data{" 8", " 10", " 12", " 14"};
constexpr std::array<std::string_view, 3> kUnequalAngleThicknesses17Data{" 8", " 10", " 12"};
constexpr std::array<std::string_view, 1> kUnequalAngleThicknesses18Data{" 12"};
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses19Data{" 9", " 11"};
constexpr std::array<std::string_view, 3> kUnequalAngleThicknesses20Data{" 10", " 12", " 14"};
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses21Data{" 10", " 12"};
constexpr std::array<std::string_view, 2> kUnequalAngleThicknesses22Data{" 10", " 12"};
constexpr std::array<std::string_view, 4> kUnequalAngleThicknesses23Data{" 10", " 12", " 14", " 16"};
constexpr std::array<std::string_view, 4> kUnequalAngleThicknesses24Data{" 10", " 12", " 14", " 16"};
// Keys such as " 50x30" also occur in the cold-formed angle and rectangular tube tables with other
// thicknesses: here it gives " 4" and " 5", in kThicknessUnequalAData " 2" and " 3". The caller's
// choice of table is what tells the profiles apart.
constexpr std::array<DependentList, 25> kUnequalAngleThicknessesData{
    {{" 45x30", kUnequalAngleThicknesses0Data},    {" 50x30", kUnequalAngleThicknesses1Data},
     {" 50x40", kUnequalAngleThicknesses2Data},    {" 60x30", kUnequalAngleThicknesses3Data},
     {" 60x40", kUnequalAngleThicknesses4Data},    {" 65x50", kUnequalAngleThicknesses5Data},
     {" 70x50", kUnequalAngleThicknesses6Data},    {" 75x50", kUnequalAngleThicknesses7Data},
     {" 75x55", kUnequalAngleThicknesses8Data},    {" 80x40", kUnequalAngleThicknesses9Data},
     {" 80x60", kUnequalAngleThicknesses10Data},   {" 80x65", kUnequalAngleThicknesses11Data},
     {" 90x60", kUnequalAngleThicknesses12Data},   {" 100x50", kUnequalAngleThicknesses13Data},
     {" 100x65", kUnequalAngleThicknesses14Data},  {" 100x75", kUnequalAngleThicknesses15Data},
     {" 120x80", kUnequalAngleThicknesses16Data},  {" 130x65", kUnequalAngleThicknesses17Data},
     {" 130x90", kUnequalAngleThicknesses18Data},  {" 150x75", kUnequalAngleThicknesses19Data},
     {" 150x100", kUnequalAngleThicknesses20Data}, {" 160x80", kUnequalAngleThicknesses21Data},
     {" 180x90", kUnequalAngleThicknesses22Data},  {" 200x100", kUnequalAngleThicknesses23Data},
     {" 250x90", kUnequalAngleThicknesses24Data}}};
// Common scale from which the wall lists of both tube families are cut. tubeWalls returns a
// contiguous piece of it, so the ascending order is essential, and inserting a value here adds it
// to every run whose bounds enclose it.
constexpr std::array<std::string_view, 24> kTubeWallSeriesData{
    " 2,3", " 2,6",  " 2,9",  " 3,2",  " 3,6",  " 4,0",  " 4,5",  " 5,0",  " 5,6",  " 6,3",  " 7,1",  " 8,0",
    " 8,8", " 10,0", " 11,0", " 12,5", " 14,2", " 16,0", " 17,5", " 20,0", " 22,2", " 25,0", " 28,0", " 30,0"};
// Each row stores a diameter with the first and last wall it offers, both included, in place of a
// full list. The bounds must be spelled exactly as in kTubeWallSeriesData, because tubeWalls finds
// them there by text. Row " 60,3" runs from " 3,2" to " 10,0", which are positions 3 and 13, hence
// eleven walls.
constexpr std::array<TubeWallRun, 39> kSeamlessTubeWallsData{
    {{" 20,0", " 2,3", " 4,0"},   {" 21,3", " 2,3", " 4,0"},    {" 25,0", " 2,3", " 4,0"},
     {" 26,9", " 2,3", " 4,0"},   {" 30,0", " 2,6", " 4,5"},    {" 31,8", " 2,9", " 4,5"},
     {" 33,7", " 2,9", " 4,5"},   {" 38,0", " 2,9", " 4,5"},    {" 42,4", " 2,9", " 5,6"},
     {" 44,5", " 2,9", " 6,3"},   {" 48,3", " 2,9", " 6,3"},    {" 51,0", " 2,9", " 6,3"},
     {" 54,0", " 2,9", " 8,0"},   {" 57,0", " 2,9", " 10,0"},   {" 60,3", " 3,2", " 10,0"},
     {" 63,5", " 3,2", " 10,0"},  {" 70,0", " 3,2", " 10,0"},   {" 76,1", " 3,2", " 11,0"},
     {" 82,5", " 3,6", " 11,0"},  {" 88,9", " 3,6", " 12,5"},   {" 101,6", " 3,6", " 14,2"},
     {" 108,0", " 4,0", " 14,2"}, {" 114,3", " 4,0", " 14,2"},  {" 127,0", " 4,0", " 16,0"},
     {" 133,0", " 4,0", " 16,0"}, {" 139,7", " 4,0", " 16,0"},  {" 159,0", " 4,5", " 17,5"},
     {" 168,3", " 5,0", " 20,0"}, {" 177,8", " 5,0", " 20,0"},  {" 193,7", " 5,6", " 20,0"},
     {" 219,1", " 6,3", " 22,2"}, {" 244,5", " 7,1", " 22,2"},  {" 273,0", " 7,1", " 25,0"},
     {" 298,5", " 8,0", " 25,0"}, {" 323,9", " 8,0", " 30,0"},  {" 355,6", " 8,0", " 30,0"},
     {" 406,4", " 8,8", " 30,0"}, {" 457,0", " 10,0", " 30,0"}, {" 508,0", " 11,0", " 30,0"}}};
// Same row layout as for the seamless tubes, but a different range per diameter: " 60,3" ends at "
// 5,0" here and at " 10,0" there. From " 457" on the diameters have no decimal, matching
// kWeldedTubeDiametersData.
constexpr std::array<TubeWallRun, 49> kWeldedTubeWallsData{
    {{" 20,0", " 2,3", " 2,9"},  {" 21,3", " 2,3", " 3,2"},  {" 25,0", " 2,3", " 3,2"},   {" 26,9", " 2,3", " 3,2"},
     {" 30,0", " 2,6", " 3,2"},  {" 31,8", " 2,9", " 3,2"},  {" 33,7", " 2,9", " 4,0"},   {" 38,0", " 2,9", " 4,0"},
     {" 42,4", " 2,9", " 4,0"},  {" 44,5", " 2,9", " 4,0"},  {" 48,3", " 2,9", " 4,0"},   {" 51,0", " 2,9", " 4,0"},
     {" 54,0", " 2,9", " 4,0"},  {" 57,0", " 2,9", " 4,0"},  {" 60,3", " 3,2", " 5,0"},   {" 63,5", " 3,2", " 5,0"},
     {" 70,0", " 3,2", " 5,0"},  {" 76,1", " 3,2", " 5,0"},  {" 82,5", " 3,6", " 6,3"},   {" 88,9", " 3,6", " 5,6"},
     {" 101,6", " 3,6", " 6,3"}, {" 108,0", " 4,0", " 6,3"}, {" 114,3", " 4,0", " 6,3"},  {" 127,0", " 4,0", " 7,1"},
     {" 133,0", " 4,0", " 7,1"}, {" 139,7", " 4,0", " 7,1"}, {" 159,0", " 4,0", " 7,1"},  {" 168,3", " 4,5", " 7,1"},
     {" 177,8", " 4,0", " 7,1"}, {" 193,7", " 4,0", " 7,1"}, {" 219,1", " 4,0", " 7,1"},  {" 244,5", " 4,0", " 7,1"},
     {" 273,0", " 4,0", " 7,1"}, {" 298,5", " 4,0", " 8,0"}, {" 323,9", " 4,0", " 8,0"},  {" 355,6", " 5,0", " 8,0"},
     {" 406,4", " 5,0", " 8,0"}, {" 457", " 5,0", " 8,0"},   {" 508", " 7,1", " 10,0"},   {" 610", " 7,1", " 11,0"},
     {" 711", " 7,1", " 12,5"},  {" 813", " 7,1", " 12,5"},  {" 914", " 7,1", " 12,5"},   {" 1016", " 8,0", " 12,5"},
     {" 1220", " 8,0", " 17,5"}, {" 1420", " 8,0", " 17,5"}, {" 1620", " 10,0", " 17,5"}, {" 1820", " 10,0", " 17,5"},
     {" 2020", " 10,0", " 17,5"}}};
// From 450 upwards each size occurs twice, first with a trailing p and then without. Parsing the
// number gives 450 for both " 450p" and " 450", so the complete text has to be kept as the key.
constexpr std::array<std::string_view, 17> kIpbsSizesData{" 300", " 320",  " 340", " 360",  " 400", " 450p",
                                                          " 450", " 500p", " 500", " 550p", " 550", " 600p",
                                                          " 600", " 650p", " 650", " 700p", " 700"};
// hksVariantCount depends on the order of this list: it gives the entries up to and including "
// 400" one count and the later ones another. A new size must be inserted on the proper side of "
// 400".
constexpr std::array<std::string_view, 7> kHksSizesData{" 300", " 340", " 360", " 400", " 450", " 500", " 550"};
// Fifteen entries, the same length as the two variant count arrays further down. Those arrays
// carry no size text of their own, so adding or moving a size here calls for the same change
// there.
constexpr std::array<std::string_view, 15> kIksSizesData{" 600",  " 700",  " 800",  " 900",  " 1000",
                                                         " 1100", " 1200", " 1300", " 1400", " 1500",
                                                         " 1600", " 1700", " 1800", " 1900", " 2000"};
// Sixteen numbers, which equals the largest value in the variant count arrays below, so a count of
// 16 still fits in this list. Two blanks precede each number, also the two-digit ones, which makes
// "  10" longer than "  9".
constexpr std::array<std::string_view, 16> kVariantNumbersData{"  1",  "  2",  "  3",  "  4",  "  5",  "  6",
                                                               "  7",  "  8",  "  9",  "  10", "  11", "  12",
                                                               "  13", "  14", "  15", "  16"};
constexpr std::array<std::string_view, 6> kWtHeightsData{" 500", " 625", " 750", " 1000", " 1250", " 1500"};
// Grouped by the second number: 12, 15, 20, 25, then 30. The counts returned by wtFlangeCount fall
// on ends of these groups: the first 12 entries stop at " 400x20", the first 16 at " 450x25", and
// 19 is the whole list. Inserting an entry in the middle would shift those boundaries.
constexpr std::array<std::string_view, 19> kWtFlangesData{
    " 200x12", " 220x12", " 250x12", " 300x12", " 220x15", " 250x15", " 300x15", " 350x15", " 250x20", " 300x20",
    " 350x20", " 400x20", " 300x25", " 350x25", " 400x25", " 450x25", " 350x30", " 400x30", " 450x30"};
// The three web lists have no published view of their own and are reached through wtWebs, which
// picks one by height. They write decimals with a point, unlike the comma used in the tube lists,
// so " 2.5" and " 2,5" are different texts.
constexpr std::array<std::string_view, 2> kWtWebsThinData{" 2.0", " 2.5"};
constexpr std::array<std::string_view, 3> kWtWebsMiddleData{" 2.0", " 2.5", " 3.0"};
constexpr std::array<std::string_view, 2> kWtWebsThickData{" 2.5", " 3.0"};
// These texts are the keys of kWeldedTubeWallsData, in the same order. The notation changes along
// the list: " 406,4" and smaller diameters have one decimal, while " 457" and larger ones have
// none.
constexpr std::array<std::string_view, 49> kWeldedTubeDiametersData{
    " 20,0",  " 21,3",  " 25,0",  " 26,9",  " 30,0",  " 31,8",  " 33,7",  " 38,0",  " 42,4",  " 44,5",
    " 48,3",  " 51,0",  " 54,0",  " 57,0",  " 60,3",  " 63,5",  " 70,0",  " 76,1",  " 82,5",  " 88,9",
    " 101,6", " 108,0", " 114,3", " 127,0", " 133,0", " 139,7", " 159,0", " 168,3", " 177,8", " 193,7",
    " 219,1", " 244,5", " 273,0", " 298,5", " 323,9", " 355,6", " 406,4", " 457",   " 508",   " 610",
    " 711",   " 813",   " 914",   " 1016",  " 1220",  " 1420",  " 1620",  " 1820",  " 2020"};
// Thickness is the last part of each designation, as in " 50x32x2". That is why kind 0 has an
// empty table in coldFormedThicknesses. This array and the other cold-formed ones are published
// through coldFormedDesignations instead of a named view.
constexpr std::array<std::string_view, 48> kColdChannelsAData{
    " 50x32x2",   " 50x35x3",  " 50x40x4",  " 50x50x3",  " 54x15x2",   " 60x32x3",   " 60x40x3",   " 65x45x3",
    " 70x50x4",   " 70x50x5",  " 80x40x3",  " 80x45x5",  " 80x45x6",   " 80x50x4",   " 80x60x4",   " 80x60x5",
    " 84x20x2",   " 100x16x3", " 100x50x4", " 100x50x5", " 100x50x6",  " 100x60x4",  " 100x60x5",  " 100x60x6",
    " 120x50x4",  " 120x50x5", " 120x60x4", " 120x60x5", " 120x60x6",  " 120x80x5",  " 120x80x6",  " 140x50x5",
    " 140x60x4",  " 140x60x5", " 140x80x5", " 140x80x6", " 160x80x5",  " 160x80x6",  " 180x80x5",  " 180x80x6",
    " 180x100x7", " 200x70x6", " 200x80x5", " 200x80x6", " 200x100x6", " 220x100x7", " 240x100x6", " 240x120x7"};
// Not a subset of the A list: " 200x100x7" and " 220x100x6" occur here but not there, and A has
// entries such as " 50x32x2" that are absent here. Neither list can be derived from the other.
constexpr std::array<std::string_view, 39> kColdChannelsBData{
    " 50x40x4",  " 60x40x3",  " 70x50x4",   " 70x50x5",   " 80x45x5",   " 80x45x6",   " 80x60x4",   " 80x60x5",
    " 100x50x4", " 100x50x5", " 100x50x6",  " 100x60x4",  " 100x60x5",  " 100x60x6",  " 120x50x4",  " 120x50x5",
    " 120x60x4", " 120x60x5", " 120x60x6",  " 120x80x5",  " 120x80x6",  " 140x50x5",  " 140x60x4",  " 140x60x5",
    " 140x80x5", " 140x80x6", " 160x80x5",  " 160x80x6",  " 180x80x5",  " 180x80x6",  " 180x100x7", " 200x70x6",
    " 200x80x5", " 200x80x6", " 200x100x7", " 220x100x6", " 220x100x7", " 240x100x6", " 240x120x7"};
// " 100x80*" is a separate entry beside " 100x80", and the asterisk is part of its key. It leads
// to one thickness, " 2,50", while the plain entry leads to four, so dropping the asterisk would
// select the wrong row.
constexpr std::array<std::string_view, 11> kColdLippedChannelsData{" 80x80",  " 100x80",  " 100x80*", " 100x100",
                                                                   " 120x80", " 140x80",  " 160x80",  " 180x80",
                                                                   " 200x80", " 200x160", " 220x80"};
// Unlike the hot-size list of equal angles, these entries have one blank whether they have two
// digits or three. The B list that follows lacks " 30" and " 35", so positions in the two differ
// by two: " 40" is at index 2 here and at index 0 there.
constexpr std::array<std::string_view, 12> kColdEqualAnglesAData{" 30", " 35", " 40",  " 45",  " 50",  " 60",
                                                                 " 75", " 80", " 100", " 120", " 160", " 200"};
constexpr std::array<std::string_view, 10> kColdEqualAnglesBData{" 40", " 45",  " 50",  " 60",  " 75",
                                                                 " 80", " 100", " 120", " 160", " 200"};
// The B list below contains nine of these 27 sizes. Shared sizes may still offer different
// thicknesses, which is why each list has its own table: " 160x80" gives " 4" under A, but " 4"
// and " 5" under B.
constexpr std::array<std::string_view, 27> kColdUnequalAnglesAData{
    " 30x15", " 30x20", " 30x25", " 35x20", " 35x25",  " 40x20",  " 40x25",  " 40x30",   " 40x35",
    " 50x20", " 50x25", " 50x30", " 50x35", " 50x40",  " 50x45",  " 60x20",  " 60x30",   " 60x40",
    " 70x40", " 70x50", " 80x40", " 80x50", " 100x50", " 120x80", " 160x80", " 160x100", " 200x120"};
constexpr std::array<std::string_view, 9> kColdUnequalAnglesBData{
    " 50x40", " 50x45", " 60x40", " 80x40", " 100x50", " 120x80", " 160x80", " 160x100", " 200x120"};
constexpr std::array<std::string_view, 20> kColdLippedAnglesData{
    " 40x20", " 45x20",  " 50x20",  " 60x18",  " 60x20",  " 60x25",  " 70x20",  " 70x25",  " 75x25",  " 80x25",
    " 90x30", " 100x25", " 100x30", " 100x40", " 120x30", " 120x35", " 120x40", " 150x40", " 170x50", " 180x50"};
// Four dimensions and still no thickness; that comes from kThicknessZeesData, whose row keys are
// these same three strings.
constexpr std::array<std::string_view, 3> kColdZeesData{" 180x70x60x20", " 240x96x84x25", " 300x88x72x25"};
constexpr std::array<std::string_view, 18> kColdHatsData{
    " 25x40x15",  " 30x30x15",   " 40x25x15",  " 40x40x15",   " 50x50x15",   " 60x40x15",
    " 60x54x15",  " 60x57x25",   " 60x80x54",  " 80x40x20",   " 80x85x15",   " 100x50x25",
    " 100x60x25", " 100x100x15", " 150x80x25", " 150x100x25", " 150x110x25", " 150x110x30"};
// Single numbers such as " 60" are also keys in both cold-formed equal angle tables. The kind
// passed to coldFormedThicknesses decides which table is searched, so the text by itself is
// ambiguous.
constexpr std::array<std::string_view, 13> kColdSquareTubesData{" 40", " 45",  " 50",  " 60",  " 70",  " 75", " 80",
                                                                " 90", " 100", " 110", " 120", " 125", " 130"};
constexpr std::array<std::string_view, 6> kColdRectTubesData{" 50x30", " 60x40", " 70x25",
                                                             " 70x35", " 80x40", " 100x50"};
// This family writes thicknesses with two decimals, " 2,00", where the equal angles use " 2,0" or
// " 2". A thickness kept from one kind must not be compared as text with the list of another, even
// when the number is the same.
constexpr std::array<std::string_view, 4> kThicknessLippedChannels0Data{" 2,00", " 2,25", " 2,50", " 3,00"};
constexpr std::array<std::string_view, 4> kThicknessLippedChannels1Data{" 2,00", " 2,25", " 2,50", " 3,00"};
constexpr std::array<std::string_view, 1> kThicknessLippedChannels2Data{" 2,50"};
constexpr std::array<std::string_view, 1> kThicknessLippedChannels3Data{" 3,00"};
constexpr std::array<std::string_view, 4> kThicknessLippedChannels4Data{" 2,00", " 2,25", " 2,50", " 3,00"};
constexpr std::array<std::string_view, 4> kThicknessLippedChannels5Data{" 2,00", " 2,25", " 2,50", " 3,00"};
constexpr std::array<std::string_view, 4> kThicknessLippedChannels6Data{" 2,00", " 2,25", " 2,50", " 3,00"};
constexpr std::array<std::string_view, 3> kThicknessLippedChannels7Data{" 2,25", " 2,50", " 3,00"};
constexpr std::array<std::string_view, 3> kThicknessLippedChannels8Data{" 2,25", " 2,50", " 3,00"};
constexpr std::array<std::string_view, 2> kThicknessLippedChannels9Data{" 2,00", " 3,00"};
constexpr std::array<std::string_view, 3> kThicknessLippedChannels10Data{" 2,50", " 2,75", " 3,00"};
// Row keys repeat kColdLippedChannelsData in order. The middle rows hold a single thickness, "
// 2,50" for " 100x80*" and " 3,00" for " 100x100", so a list of length one is a normal result.
constexpr std::array<DependentList, 11> kThicknessLippedChannelsData{{{" 80x80", kThicknessLippedChannels0Data},
                                                                      {" 100x80", kThicknessLippedChannels1Data},
                                                                      {" 100x80*", kThicknessLippedChannels2Data},
                                                                      {" 100x100", kThicknessLippedChannels3Data},
                                                                      {" 120x80", kThicknessLippedChannels4Data},
                                                                      {" 140x80", kThicknessLippedChannels5Data},
                                                                      {" 160x80", kThicknessLippedChannels6Data},
                                                                      {" 180x80", kThicknessLippedChannels7Data},
                                                                      {" 200x80", kThicknessLippedChannels8Data},
                                                                      {" 200x160", kThicknessLippedChannels9Data},
                                                                      {" 220x80", kThicknessLippedChannels10Data}}};
constexpr std::array<std::string_view, 3> kThicknessEqualA0Data{" 2,0", " 2,5", " 3,0"};
constexpr std::array<std::string_view, 3> kThicknessEqualA1Data{" 2,0", " 2,5", " 3,0"};
constexpr std::array<std::string_view, 4> kThicknessEqualA2Data{" 2,0", " 2,5", " 3,0", " 4,0"};
constexpr std::array<std::string_view, 4> kThicknessEqualA3Data{" 2,0", " 2,5", " 3,0", " 4,0"};
constexpr std::array<std::string_view, 5> kThicknessEqualA4Data{" 2,0", " 3,0", " 4,0", " 5,0", " 6,0"};
constexpr std::array<std::string_view, 4> kThicknessEqualA5Data{" 3,0", " 4,0", " 5,0", " 6,0"};
constexpr std::array<std::string_view, 2> kThicknessEqualA6Data{" 5,0", " 6,0"};
constexpr std::array<std::string_view, 4> kThicknessEqualA7Data{" 3,0", " 4,0", " 5,0", " 6,0"};
constexpr std::array<std::string_view, 4> kThicknessEqualA8Data{" 4,0", " 5,0", " 6,0", " 7,0"};
constexpr std::array<std::string_view, 3> kThicknessEqualA9Data{" 5,0", " 6,0", " 7,0"};
constexpr std::array<std::string_view, 3> kThicknessEqualA10Data{" 5,0", " 6,0", " 7,0"};
constexpr std::array<std::string_view, 3> kThicknessEqualA11Data{" 5,0", " 6,0", " 7,0"};
// The A table uses one decimal for its thicknesses. The set shifts upwards with size but not
// evenly: " 60" starts at " 3,0", " 75" at " 5,0" and " 80" at " 3,0" again, so a missing row
// cannot be worked out from its neighbours.
constexpr std::array<DependentList, 12> kThicknessEqualAData{{{" 30", kThicknessEqualA0Data},
                                                              {" 35", kThicknessEqualA1Data},
                                                              {" 40", kThicknessEqualA2Data},
                                                              {" 45", kThicknessEqualA3Data},
                                                              {" 50", kThicknessEqualA4Data},
                                                              {" 60", kThicknessEqualA5Data},
                                                              {" 75", kThicknessEqualA6Data},
                                                              {" 80", kThicknessEqualA7Data},
                                                              {" 100", kThicknessEqualA8Data},
                                                              {" 120", kThicknessEqualA9Data},
                                                              {" 160", kThicknessEqualA10Data},
                                                              {" 200", kThicknessEqualA11Data}}};
constexpr std::array<std::string_view, 1> kThicknessEqualB0Data{" 4"};
constexpr std::array<std::string_view, 1> kThicknessEqualB1Data{" 4"};
constexpr std::array<std::string_view, 2> kThicknessEqualB2Data{" 5", " 6"};
constexpr std::array<std::string_view, 4> kThicknessEqualB3Data{" 3", " 4", " 5", " 6"};
constexpr std::array<std::string_view, 2> kThicknessEqualB4Data{" 5", " 6"};
constexpr std::array<std::string_view, 3> kThicknessEqualB5Data{" 4", " 5", " 6"};
constexpr std::array<std::string_view, 4> kThicknessEqualB6Data{" 4", " 5", " 6", " 7"};
constexpr std::array<std::string_view, 3> kThicknessEqualB7Data{" 5", " 6", " 7"};
constexpr std::array<std::string_view, 3> kThicknessEqualB8Data{" 5", " 6", " 7"};
constexpr std::array<std::string_view, 3> kThicknessEqualB9Data{" 5", " 6", " 7"};
// The B table writes whole numbers without a decimal. For size " 40" it offers " 4", whereas the A
// table offers four values ending in " 4,0"; switching between A and B therefore requires a fresh
// choice of thickness.
constexpr std::array<DependentList, 10> kThicknessEqualBData{{{" 40", kThicknessEqualB0Data},
                                                              {" 45", kThicknessEqualB1Data},
                                                              {" 50", kThicknessEqualB2Data},
                                                              {" 60", kThicknessEqualB3Data},
                                                              {" 75", kThicknessEqualB4Data},
                                                              {" 80", kThicknessEqualB5Data},
                                                              {" 100", kThicknessEqualB6Data},
                                                              {" 120", kThicknessEqualB7Data},
                                                              {" 160", kThicknessEqualB8Data},
                                                              {" 200", kThicknessEqualB9Data}}};
// The arrays are numbered after kColdUnequalAnglesAData. Most of the first thirteen are identical,
// yet each size has its own, so one can be extended without changing the rest.
constexpr std::array<std::string_view, 1> kThicknessUnequalA0Data{" 2"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA1Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA2Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA3Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA4Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA5Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA6Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA7Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA8Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA9Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA10Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA11Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA12Data{" 2", " 3"};
constexpr std::array<std::string_view, 3> kThicknessUnequalA13Data{" 2", " 3", " 4"};
constexpr std::array<std::string_view, 1> kThicknessUnequalA14Data{" 4"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA15Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA16Data{" 2", " 3"};
constexpr std::array<std::string_view, 4> kThicknessUnequalA17Data{" 2", " 3", " 4", " 5"};
constexpr std::array<std::string_view, 2> kThicknessUnequalA18Data{" 3", " 4"};
constexpr std::array<std::string_view, 1> kThicknessUnequalA19Data{" 3"};
constexpr std::array<std::string_view, 4> kThicknessUnequalA20Data{" 3", " 4", " 5", " 6"};
constexpr std::array<std::string_view, 1> kThicknessUnequalA21Data{" 3"};
constexpr std::array<std::string_view, 4> kThicknessUnequalA22Data{" 3", " 4", " 5", " 6"};
constexpr std::array<std::string_view, 4> kThicknessUnequalA23Data{" 4", " 5", " 6", " 7"};
constexpr std::array<std::string_view, 1> kThicknessUnequalA24Data{" 4"};
constexpr std::array<std::string_view, 3> kThicknessUnequalA25Data{" 5", " 6", " 7"};
constexpr std::array<std::string_view, 1> kThicknessUnequalA26Data{" 7"};
// All 27 sizes of the A list have a row. The larger sizes do not always offer more: " 100x50" has
// four thicknesses, " 160x80" has one, and " 160x100" has three.
constexpr std::array<DependentList, 27> kThicknessUnequalAData{
    {{" 30x15", kThicknessUnequalA0Data},   {" 30x20", kThicknessUnequalA1Data},
     {" 30x25", kThicknessUnequalA2Data},   {" 35x20", kThicknessUnequalA3Data},
     {" 35x25", kThicknessUnequalA4Data},   {" 40x20", kThicknessUnequalA5Data},
     {" 40x25", kThicknessUnequalA6Data},   {" 40x30", kThicknessUnequalA7Data},
     {" 40x35", kThicknessUnequalA8Data},   {" 50x20", kThicknessUnequalA9Data},
     {" 50x25", kThicknessUnequalA10Data},  {" 50x30", kThicknessUnequalA11Data},
     {" 50x35", kThicknessUnequalA12Data},  {" 50x40", kThicknessUnequalA13Data},
     {" 50x45", kThicknessUnequalA14Data},  {" 60x20", kThicknessUnequalA15Data},
     {" 60x30", kThicknessUnequalA16Data},  {" 60x40", kThicknessUnequalA17Data},
     {" 70x40", kThicknessUnequalA18Data},  {" 70x50", kThicknessUnequalA19Data},
     {" 80x40", kThicknessUnequalA20Data},  {" 80x50", kThicknessUnequalA21Data},
     {" 100x50", kThicknessUnequalA22Data}, {" 120x80", kThicknessUnequalA23Data},
     {" 160x80", kThicknessUnequalA24Data}, {" 160x100", kThicknessUnequalA25Data},
     {" 200x120", kThicknessUnequalA26Data}}};
constexpr std::array<std::string_view, 1> kThicknessUnequalB0Data{" 4"};
constexpr std::array<std::string_view, 1> kThicknessUnequalB1Data{" 4"};
constexpr std::array<std::string_view, 4> kThicknessUnequalB2Data{" 2", " 3", " 4", " 5"};
constexpr std::array<std::string_view, 4> kThicknessUnequalB3Data{" 3", " 4", " 5", " 6"};
constexpr std::array<std::string_view, 4> kThicknessUnequalB4Data{" 3", " 4", " 5", " 6"};
constexpr std::array<std::string_view, 4> kThicknessUnequalB5Data{" 4", " 5", " 6", " 7"};
constexpr std::array<std::string_view, 2> kThicknessUnequalB6Data{" 4", " 5"};
constexpr std::array<std::string_view, 3> kThicknessUnequalB7Data{" 5", " 6", " 7"};
constexpr std::array<std::string_view, 1> kThicknessUnequalB8Data{" 7"};
// The nine rows follow the B list, not the A list, so array numbers do not correspond between the
// two: " 50x40" is array 0 here and array 13 in the A table.
constexpr std::array<DependentList, 9> kThicknessUnequalBData{{{" 50x40", kThicknessUnequalB0Data},
                                                               {" 50x45", kThicknessUnequalB1Data},
                                                               {" 60x40", kThicknessUnequalB2Data},
                                                               {" 80x40", kThicknessUnequalB3Data},
                                                               {" 100x50", kThicknessUnequalB4Data},
                                                               {" 120x80", kThicknessUnequalB5Data},
                                                               {" 160x80", kThicknessUnequalB6Data},
                                                               {" 160x100", kThicknessUnequalB7Data},
                                                               {" 200x120", kThicknessUnequalB8Data}}};
constexpr std::array<std::string_view, 3> kThicknessLippedAngles0Data{" 2", " 2,5", " 3"};
constexpr std::array<std::string_view, 3> kThicknessLippedAngles1Data{" 2", " 2,5", " 3"};
constexpr std::array<std::string_view, 3> kThicknessLippedAngles2Data{" 2", " 2,5", " 3"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles3Data{" 2,5"};
constexpr std::array<std::string_view, 2> kThicknessLippedAngles4Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessLippedAngles5Data{" 3", " 4"};
constexpr std::array<std::string_view, 2> kThicknessLippedAngles6Data{" 2", " 3"};
constexpr std::array<std::string_view, 2> kThicknessLippedAngles7Data{" 3", " 4"};
constexpr std::array<std::string_view, 2> kThicknessLippedAngles8Data{" 3", " 4"};
constexpr std::array<std::string_view, 3> kThicknessLippedAngles9Data{" 3", " 4", " 5"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles10Data{" 4"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles11Data{" 3"};
constexpr std::array<std::string_view, 2> kThicknessLippedAngles12Data{" 4", " 5"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles13Data{" 4"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles14Data{" 3"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles15Data{" 4"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles16Data{" 5"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles17Data{" 5"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles18Data{" 5"};
constexpr std::array<std::string_view, 1> kThicknessLippedAngles19Data{" 6"};
// Both legs matter for the choice: " 70x20" offers " 2" and " 3", while " 70x25" offers " 3" and "
// 4". The whole string is the key, so a search by the first number would not be enough.
constexpr std::array<DependentList, 20> kThicknessLippedAnglesData{
    {{" 40x20", kThicknessLippedAngles0Data},   {" 45x20", kThicknessLippedAngles1Data},
     {" 50x20", kThicknessLippedAngles2Data},   {" 60x18", kThicknessLippedAngles3Data},
     {" 60x20", kThicknessLippedAngles4Data},   {" 60x25", kThicknessLippedAngles5Data},
     {" 70x20", kThicknessLippedAngles6Data},   {" 70x25", kThicknessLippedAngles7Data},
     {" 75x25", kThicknessLippedAngles8Data},   {" 80x25", kThicknessLippedAngles9Data},
     {" 90x30", kThicknessLippedAngles10Data},  {" 100x25", kThicknessLippedAngles11Data},
     {" 100x30", kThicknessLippedAngles12Data}, {" 100x40", kThicknessLippedAngles13Data},
     {" 120x30", kThicknessLippedAngles14Data}, {" 120x35", kThicknessLippedAngles15Data},
     {" 120x40", kThicknessLippedAngles16Data}, {" 150x40", kThicknessLippedAngles17Data},
     {" 170x50", kThicknessLippedAngles18Data}, {" 180x50", kThicknessLippedAngles19Data}}};
// In these three arrays the larger thickness comes first, as in " 2" before " 1,75". Code must not
// take the first entry of a returned list as the smallest, and sorting them would change which
// value a stored index means.
constexpr std::array<std::string_view, 2> kThicknessZees0Data{" 2", " 1,75"};
constexpr std::array<std::string_view, 2> kThicknessZees1Data{" 3", " 2,75"};
constexpr std::array<std::string_view, 2> kThicknessZees2Data{" 4", " 3,75"};
constexpr std::array<DependentList, 3> kThicknessZeesData{{{" 180x70x60x20", kThicknessZees0Data},
                                                           {" 240x96x84x25", kThicknessZees1Data},
                                                           {" 300x88x72x25", kThicknessZees2Data}}};
constexpr std::array<std::string_view, 3> kThicknessHats0Data{" 1,5", " 2,0", " 2,5"};
constexpr std::array<std::string_view, 2> kThicknessHats1Data{" 1,5", " 2,0"};
constexpr std::array<std::string_view, 4> kThicknessHats2Data{" 1,5", " 2,0", " 2,5", " 3,0"};
constexpr std::array<std::string_view, 2> kThicknessHats3Data{" 2,0", " 3,0"};
constexpr std::array<std::string_view, 2> kThicknessHats4Data{" 2,0", " 3,0"};
constexpr std::array<std::string_view, 1> kThicknessHats5Data{" 2,5"};
constexpr std::array<std::string_view, 1> kThicknessHats6Data{" 2,0"};
constexpr std::array<std::string_view, 1> kThicknessHats7Data{" 3,5"};
constexpr std::array<std::string_view, 1> kThicknessHats8Data{" 4,0"};
constexpr std::array<std::string_view, 1> kThicknessHats9Data{" 3,0"};
constexpr std::array<std::string_view, 1> kThicknessHats10Data{" 3,0"};
constexpr std::array<std::string_view, 2> kThicknessHats11Data{" 3,0", " 4,0"};
constexpr std::array<std::string_view, 3> kThicknessHats12Data{" 3,0", " 4,0", " 5,0"};
constexpr std::array<std::string_view, 3> kThicknessHats13Data{" 3,0", " 4,0", " 5,0"};
constexpr std::array<std::string_view, 2> kThicknessHats14Data{" 4,0", " 5,0"};
constexpr std::array<std::string_view, 3> kThicknessHats15Data{" 5,0", " 6,0", " 7,0"};
constexpr std::array<std::string_view, 3> kThicknessHats16Data{" 5,0", " 6,0", " 7,0"};
constexpr std::array<std::string_view, 3> kThicknessHats17Data{" 5,0", " 6,0", " 7,0"};
// Keys contain three dimensions, and the thickness is a separate choice: " 60x57x25" leads to "
// 3,5" alone, " 100x60x25" to three values. The 18 rows cover the 18 entries of kColdHatsData.
constexpr std::array<DependentList, 18> kThicknessHatsData{{{" 25x40x15", kThicknessHats0Data},
                                                            {" 30x30x15", kThicknessHats1Data},
                                                            {" 40x25x15", kThicknessHats2Data},
                                                            {" 40x40x15", kThicknessHats3Data},
                                                            {" 50x50x15", kThicknessHats4Data},
                                                            {" 60x40x15", kThicknessHats5Data},
                                                            {" 60x54x15", kThicknessHats6Data},
                                                            {" 60x57x25", kThicknessHats7Data},
                                                            {" 60x80x54", kThicknessHats8Data},
                                                            {" 80x40x20", kThicknessHats9Data},
                                                            {" 80x85x15", kThicknessHats10Data},
                                                            {" 100x50x25", kThicknessHats11Data},
                                                            {" 100x60x25", kThicknessHats12Data},
                                                            {" 100x100x15", kThicknessHats13Data},
                                                            {" 150x80x25", kThicknessHats14Data},
                                                            {" 150x100x25", kThicknessHats15Data},
                                                            {" 150x110x25", kThicknessHats16Data},
                                                            {" 150x110x30", kThicknessHats17Data}}};
constexpr std::array<std::string_view, 4> kThicknessSquareTubes0Data{" 2", " 2,5", " 3", " 4"};
constexpr std::array<std::string_view, 4> kThicknessSquareTubes1Data{" 2", " 2,5", " 3", " 4"};
constexpr std::array<std::string_view, 4> kThicknessSquareTubes2Data{" 2", " 2,5", " 3", " 4"};
constexpr std::array<std::string_view, 5> kThicknessSquareTubes3Data{" 2", " 2,5", " 3", " 4", " 5"};
constexpr std::array<std::string_view, 4> kThicknessSquareTubes4Data{" 2,5", " 3", " 4", " 5"};
constexpr std::array<std::string_view, 4> kThicknessSquareTubes5Data{" 2,5", " 3", " 4", " 5"};
constexpr std::array<std::string_view, 4> kThicknessSquareTubes6Data{" 2,5", " 3", " 4", " 5"};
constexpr std::array<std::string_view, 3> kThicknessSquareTubes7Data{" 3", " 4", " 5"};
constexpr std::array<std::string_view, 4> kThicknessSquareTubes8Data{" 3", " 4", " 5", " 6"};
constexpr std::array<std::string_view, 4> kThicknessSquareTubes9Data{" 3", " 4", " 5", " 6"};
constexpr std::array<std::string_view, 3> kThicknessSquareTubes10Data{" 4", " 5", " 6"};
constexpr std::array<std::string_view, 3> kThicknessSquareTubes11Data{" 4", " 5", " 6"};
constexpr std::array<std::string_view, 3> kThicknessSquareTubes12Data{" 4", " 5", " 6"};
// Both ends of the range move up with size: " 40" runs from " 2" to " 4", " 130" from " 4" to "
// 6". A thickness chosen earlier may therefore be missing after the size changes.
constexpr std::array<DependentList, 13> kThicknessSquareTubesData{{{" 40", kThicknessSquareTubes0Data},
                                                                   {" 45", kThicknessSquareTubes1Data},
                                                                   {" 50", kThicknessSquareTubes2Data},
                                                                   {" 60", kThicknessSquareTubes3Data},
                                                                   {" 70", kThicknessSquareTubes4Data},
                                                                   {" 75", kThicknessSquareTubes5Data},
                                                                   {" 80", kThicknessSquareTubes6Data},
                                                                   {" 90", kThicknessSquareTubes7Data},
                                                                   {" 100", kThicknessSquareTubes8Data},
                                                                   {" 110", kThicknessSquareTubes9Data},
                                                                   {" 120", kThicknessSquareTubes10Data},
                                                                   {" 125", kThicknessSquareTubes11Data},
                                                                   {" 130", kThicknessSquareTubes12Data}}};
constexpr std::array<std::string_view, 3> kThicknessRectTubes0Data{" 2", " 2,5", " 3"};
constexpr std::array<std::string_view, 3> kThicknessRectTubes1Data{" 2", " 2,5", " 3"};
constexpr std::array<std::string_view, 3> kThicknessRectTubes2Data{" 2", " 2,5", " 3"};
constexpr std::array<std::string_view, 4> kThicknessRectTubes3Data{" 2", " 2,5", " 3", " 4"};
constexpr std::array<std::string_view, 5> kThicknessRectTubes4Data{" 2", " 2,5", " 3", " 4", " 5"};
constexpr std::array<std::string_view, 3> kThicknessRectTubes5Data{" 3", " 4", " 5"};
// Keys such as " 60x40" and " 80x40" also stand in the unequal angle tables. For " 60x40" this
// table gives " 2", " 2,5" and " 3", while the angle tables give " 2" to " 5" in whole steps.
constexpr std::array<DependentList, 6> kThicknessRectTubesData{{{" 50x30", kThicknessRectTubes0Data},
                                                                {" 60x40", kThicknessRectTubes1Data},
                                                                {" 70x25", kThicknessRectTubes2Data},
                                                                {" 70x35", kThicknessRectTubes3Data},
                                                                {" 80x40", kThicknessRectTubes4Data},
                                                                {" 100x50", kThicknessRectTubes5Data}}};
}  // namespace

// These views copy no text; they refer to the arrays above, which live for the whole run, so
// keeping one or an entry from it needs no ownership handling. Both array and view can be built in
// constant expressions, so the views are already valid when static initialisers in other source
// files read them.
const DesignationList kNormalIBeamSizes{kNormalIBeamSizesData};
const DesignationList kIpeSizes{kIpeSizesData};
const DesignationList kHeSizes{kHeSizesData};
const DesignationList kHeavyHeSizes{kHeavyHeSizesData};
const DesignationList kHdSizes{kHdSizesData};
const DesignationList kHlDesignations{kHlDesignationsData};
const DesignationList kHpSizes{kHpSizesData};
const DesignationList kIpeOvDesignations{kIpeOvDesignationsData};
const DesignationList kIpe750Suffixes{kIpe750SuffixesData};
const DesignationList kGostIBeamSizes{kGostIBeamSizesData};
const DesignationList kNormalChannelSizes{kNormalChannelSizesData};
const DesignationList kEconomicChannelSizes{kEconomicChannelSizesData};
const DesignationList kUapSizes{kUapSizesData};
const DesignationList kUaeSizes{kUaeSizesData};
const DesignationList kGostChannelSizes{kGostChannelSizesData};
const DesignationList kEqualAngleSizes{kEqualAngleSizesData};
const DesignationList kUnequalAngleSizes{kUnequalAngleSizesData};
const DesignationList kTallTeeDesignations{kTallTeeDesignationsData};
const DesignationList kShortTeeDesignations{kShortTeeDesignationsData};
const DesignationList kZeeDesignationsPn{kZeeDesignationsPnData};
const DesignationList kZeeDesignationsDin{kZeeDesignationsDinData};
const DesignationList kSeamlessTubeDiameters{kSeamlessTubeDiametersData};
// Published as rows and not as one flat list, since the suffixes depend on the size. Pass the
// table and the chosen size to secondListOf to get the list for that size.
const std::span<const DependentList> kHeavyHeSuffixes{kHeavyHeSuffixesData};
const std::span<const DependentList> kHdSuffixes{kHdSuffixesData};
const std::span<const DependentList> kHpSuffixes{kHpSuffixesData};
const DesignationList kHlSuffixes{kHlSuffixesData};
const std::span<const DependentList> kEqualAngleThicknesses{kEqualAngleThicknessesData};
const std::span<const DependentList> kUnequalAngleThicknesses{kUnequalAngleThicknessesData};
// tubeWalls searches this view for the bounds of a run and returns a piece of it, so it is both a
// published list and the storage behind the wall lists.
const DesignationList TubeWallSeries{kTubeWallSeriesData};
const std::span<const TubeWallRun> kSeamlessTubeWalls{kSeamlessTubeWallsData};
const std::span<const TubeWallRun> kWeldedTubeWalls{kWeldedTubeWallsData};
const DesignationList kIpbsSizes{kIpbsSizesData};
const DesignationList kHksSizes{kHksSizesData};
const DesignationList kIksSizes{kIksSizesData};
const DesignationList kVariantNumbers{kVariantNumbersData};
const DesignationList kWtHeights{kWtHeightsData};
const DesignationList WtFlanges{kWtFlangesData};
const DesignationList kWeldedTubeDiameters{kWeldedTubeDiametersData};

namespace {
// One flag per position, 22 in number like the entries of kNormalIBeamSizesData. Read against that
// list, index 6 (" 200") is 1, index 10 (" 280") is 0 and index 11 (" 300") is 1. Nothing ties a
// flag to its size but the position, so both arrays have to be edited together.
constexpr std::array<std::uint8_t, 22> kThinnedIBeamsData{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0,
                                                          1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0};
// Five zeros followed by eleven ones, so the flag turns on at index 5. With no size text beside
// the flags, reordering a channel list used with them would silently change their meaning.
constexpr std::array<std::uint8_t, 16> kThinnedChannelsData{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// Counts by position, as many as kIksSizesData has sizes. Read side by side, index 0 (" 600")
// gives 2 and index 4 (" 1000") gives 16. They do not rise steadily, so a count cannot be derived
// from the size. A count above 16 would exceed the numbers in kVariantNumbersData.
constexpr std::array<std::uint8_t, 15> kIksVariantCountData{2, 2, 6, 12, 16, 12, 12, 12, 16, 15, 15, 16, 16, 12, 12};
// Same length as the array above but not the same values: index 0 holds 4 against 2, and index 8
// holds 11 against 16. The two must not be merged, although many positions agree.
constexpr std::array<std::uint8_t, 15> kIkshVariantCountData{4, 4, 6, 12, 12, 12, 12, 12, 11, 15, 15, 8, 8, 12, 12};
}  // namespace

// Here the element type is a small integer and not a bool, so the flags can be used as a plain
// byte span. A caller must stay below size(), since indexing a span is not range-checked.
const std::span<const std::uint8_t> ThinnedAvailableIBeams{kThinnedIBeamsData};
const std::span<const std::uint8_t> ThinnedAvailableChannels{kThinnedChannelsData};
const std::span<const std::uint8_t> IksVariantCount{kIksVariantCountData};
const std::span<const std::uint8_t> IkshVariantCount{kIkshVariantCountData};

// Walks the rows from the top and returns the list of the first one whose key equals the text
// exactly. With kHdSuffixesData, " 360" yields five suffixes, whereas "360" yields none because
// the blank is missing. Should a key occur twice, the later row would be unreachable. The result
// is a view into static data, so it outlives both arguments.
DesignationList secondListOf(std::span<const DependentList> table, std::string_view entry) {
  for (const DependentList& row : table)
    if (row.entry == entry) return row.second;
  // An empty list stands for an unknown key. No row above has an empty list, so for these tables
  // an empty result means that no row matched.
  return {};
}

namespace {

// Turns an entry into its position, which lets the tube and variant functions reason about order.
// An entry that is not found makes the search end at list.end(), so the result equals list.size();
// callers test for that value instead of a negative number.
std::size_t indexIn(DesignationList list, std::string_view entry) {
  return static_cast<std::size_t>(std::ranges::find(list, entry) - list.begin());
}

}  // namespace

// Expands a compact row into the actual list of walls by cutting a slice from TubeWallSeries. The
// caller picks the seamless or welded rows and must pass a diameter in that family's spelling.
// Welded " 20,0" has bounds " 2,3" and " 2,9", positions 0 and 2, so the result is the three walls
// " 2,3", " 2,6" and " 2,9".
DesignationList tubeWalls(std::span<const TubeWallRun> runs, std::string_view diameter) {
  for (const TubeWallRun& run : runs) {
    if (run.diameter != diameter) continue;
    // The bounds are stored as text and converted to positions on each call, so the rows stay
    // correct when a value is inserted into the series.
    const std::size_t first = indexIn(TubeWallSeries, run.first), last = indexIn(TubeWallSeries, run.last);
    // Guards the table data, not the caller's input: both bounds must occur in the series and be
    // in ascending order. A misspelled last bound would get the position size() and trip the
    // second condition. The check vanishes when NDEBUG is defined, so run edited tables in a debug
    // build.
    assert(first <= last && last < TubeWallSeries.size());
    // The plus one includes the last wall itself. Positions 3 and 13 give a length of 11, and a
    // row with equal bounds would give 1.
    return TubeWallSeries.subspan(first, last - first + 1);
  }
  // Reached when no row has this diameter, for example when " 457" is looked up among the seamless
  // rows, which write " 457,0".
  return {};
}

// Derives the count from the position in kHksSizes and not from the number in the text. Sizes at
// index 0 to 3 (" 300" to " 400") have 6 variants, those at index 4 to 6 (" 450" to " 550") have
// 5.
int hksVariantCount(std::string_view size) {
  const std::size_t index = indexIn(kHksSizes, size);
  // Must come before the comparison below: an unknown size has index 7, which would otherwise pass
  // as a large size and return 5.
  if (index >= kHksSizes.size()) return 0;
  // The limit is found by text, so it moves along if a size is inserted before " 400". Removing "
  // 400" from the list would make the limit 7 and give every known size 6 variants.
  return index <= indexIn(kHksSizes, " 400") ? 6 : 5;
}

// Returns how many flanges go with a height, in steps of two heights each. The results 12, 16 and
// 19 suit the order of WtFlanges, whose leading entries are the thinner ones; 19 is its full
// length. Heights are compared as text with their one leading blank, so "500" gives 0.
int wtFlangeCount(std::string_view height) {
  if (height == " 500" || height == " 625") return 12;
  if (height == " 750" || height == " 1000") return 16;
  if (height == " 1250" || height == " 1500") return 19;
  // Zero means that the height is not one of the six in kWtHeights. A height added to that list
  // has to be added to the comparisons here and in wtWebs as well.
  return 0;
}

// Groups the heights into the same three pairs as wtFlangeCount. The lower pair offers " 2.0" and
// " 2.5", the middle pair adds " 3.0", and the upper pair drops " 2.0". Index 0 therefore means "
// 2.0" for " 1000" but " 2.5" for " 1250".
DesignationList wtWebs(std::string_view height) {
  if (height == " 500" || height == " 625") return kWtWebsThinData;
  if (height == " 750" || height == " 1000") return kWtWebsMiddleData;
  if (height == " 1250" || height == " 1500") return kWtWebsThickData;
  return {};
}

// Gives the complete size list of the series, including sizes that castellatedAllowed rejects.
// Indices passed to and returned by castellatedParentIndex refer to this unfiltered list, so
// filtering here would shift them.
DesignationList castellatedList(CastellatedSeries series) {
  switch (series) {
    case CastellatedSeries::Normal:
      return kNormalIBeamSizes;
    case CastellatedSeries::Ipe:
      return kIpeSizes;
    case CastellatedSeries::Heb:
      return kHeSizes;
  }
  // Reached for a value that is none of the named enumerators. With no default label in the
  // switch, compilers can warn when a new enumerator is left out.
  return {};
}

// Decides by the number in the text, not by membership in the series list: " 150" passes for Ipe
// although kIpeSizes has no such entry. Pass entries of castellatedList(series) to get a
// meaningful answer.
bool castellatedAllowed(CastellatedSeries series, std::string_view size) {
  // atoi needs a terminated string, which a string_view does not promise, hence the temporary
  // copy. It skips the leading blanks, so "  140" and " 140" both become 140. Text without a
  // leading number becomes 0, which lies below every accepted range and is rejected.
  const int value = std::atoi(std::string(size).c_str());
  switch (series) {
    case CastellatedSeries::Normal:
      // The range up to 260 takes in each list size from 140, but above it the accepted sizes are
      // named one by one. That leaves out " 280", " 320", " 380", " 425" and " 475", which do
      // occur in kNormalIBeamSizes.
      return (value >= 140 && value <= 260) || value == 300 || value == 340 || value == 360 || value == 400 ||
             value == 450 || value == 500 || value == 550;
    case CastellatedSeries::Ipe:
      // Excludes the three smallest list sizes, 80, 100 and 120. The upper limit equals the
      // largest entry of kIpeSizes, so nothing at the top of that list is rejected.
      return value >= 140 && value <= 600;
    case CastellatedSeries::Heb:
      // Both ends of kHeSizes are cut here: 100 and 120 at the bottom, and 550 to 1000 at the top.
      // This is the one series where castellatedParentIndex may have to go back to a smaller size
      // for an index within the list.
      return value >= 140 && value <= 500;
  }
  return false;
}

// Maps a position in the series list to one whose size is allowed. An allowed size keeps its
// index; otherwise the next larger allowed size is taken, and if there is none, the largest
// allowed one. An index past the end also ends at the largest allowed size. The result is an index
// into castellatedList(series), not into a filtered list.
std::size_t castellatedParentIndex(CastellatedSeries series, std::size_t listIndex) {
  const DesignationList list = castellatedList(series);
  // Stays 0 if no size is accepted, as with an empty list for an unknown series. A result of 0 is
  // then not a valid position, so the list must be known to be non-empty before it is indexed.
  std::size_t lastAllowed = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (!castellatedAllowed(series, list[k])) continue;
    // Sizes ascend, so the first allowed position at or after the request is the nearest one
    // upwards. For Normal, index 10 (" 280") is not allowed and the loop returns 11 (" 300");
    // index 0 leads to 3 (" 140").
    if (k >= listIndex) return k;
    lastAllowed = k;
  }
  // Used when nothing from the request onwards is allowed. For Heb, index 18 ("  600") runs to the
  // end of the list and returns 16, the position of "  500".
  return lastAllowed;
}

// Selects a first-level list by number. The kind returned here must be passed unchanged to
// coldFormedThicknesses together with the chosen text, because several kinds share the same
// designations.
DesignationList coldFormedDesignations(int kind) {
  // The position in this array is the kind: 0 is channels A, 2 lipped channels, 11 rectangular
  // tubes. kTables below uses the same order, so an entry moved or inserted here must be moved
  // there too. More initialisers than kColdFormedKinds fail to compile, whereas a larger constant
  // leaves empty lists at the end.
  static constexpr std::array<DesignationList, kColdFormedKinds> kLists{
      kColdChannelsAData,    kColdChannelsBData,      kColdLippedChannelsData, kColdEqualAnglesAData,
      kColdEqualAnglesBData, kColdUnequalAnglesAData, kColdUnequalAnglesBData, kColdLippedAnglesData,
      kColdZeesData,         kColdHatsData,           kColdSquareTubesData,    kColdRectTubesData};
  // The sign is tested before the cast below, since a negative kind converted to size_t would
  // become a huge index.
  if (kind < 0 || kind >= kColdFormedKinds) return {};
  return kLists[static_cast<std::size_t>(kind)];
}

// Second step after coldFormedDesignations: picks the table of the kind, then the row of the
// designation. Kind 11 with " 80x40" gives " 2", " 2,5", " 3", " 4" and " 5", while kind 5 with
// the same text gives " 3" to " 6". An empty result can mean an unknown kind, an unknown
// designation, or a kind without separate thicknesses.
DesignationList coldFormedThicknesses(int kind, std::string_view designation) {
  // The first two tables are empty on purpose, as placeholders for the two channel kinds whose
  // designations already end in the thickness. Leaving them out would shift the remaining tables
  // by two and pair lipped channels with the wrong rows.
  static constexpr std::array<std::span<const DependentList>, kColdFormedKinds> kTables{
      std::span<const DependentList>{},
      std::span<const DependentList>{},
      kThicknessLippedChannelsData,
      kThicknessEqualAData,
      kThicknessEqualBData,
      kThicknessUnequalAData,
      kThicknessUnequalBData,
      kThicknessLippedAnglesData,
      kThicknessZeesData,
      kThicknessHatsData,
      kThicknessSquareTubesData,
      kThicknessRectTubesData};
  if (kind < 0 || kind >= kColdFormedKinds) return {};
  // For kinds 0 and 1 the search runs over no rows and returns the empty list, so those kinds need
  // no branch of their own.
  return secondListOf(kTables[static_cast<std::size_t>(kind)], designation);
}

}  // namespace tarvo::deded
