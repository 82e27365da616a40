// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the evaluation's case tables (tests/eval_cases) against the Windows build of tavrel_eval:
// the rows the Linux QtTest programs run, with the same tags. Standard C++ only; the program
// prints each failure and ends with "N passed, M failed".

#include "case_tally.h"
#include "eval_cases/band_color_table_cases.h"
#include "eval_cases/evaluate_bands_cases.h"
#include "eval_cases/number_text_cases.h"

#include "band_color_table.h"
#include "evaluate_bands.h"
#include "number_text.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes a colour as "0x" and eight upper-case hex digits, e.g. 0xFF0000 becomes "0x00FF0000", so
// a failing row prints both colours readably; at most ten characters and the terminator, within
// the 16 bytes.
std::string ColorText(tavrel::BandColor color) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(color));
    return text;
}

// The table is created and filled before any position is read, and released at the end, so the
// next runner starts again from creation.
void RunBandColorTable(CaseTally& tally) {
    tavrel::CreateBandColorTable();
    tavrel::FillBandColorTable();
    tally.Family("filledEntries");
    for (const auto& row : eval_cases::kFilledEntries) {
        tally.Check(row.tag, ColorText(row.color), ColorText(tavrel::BandColorAt(row.position)));
    }
    tally.Family("positionsOutsideTheTableReadZero");
    for (const auto& row : eval_cases::kPositionsOutsideTheTable) {
        // Every position outside the table is expected to read zero, compared as the text
        // "0x00000000".
        tally.Check(row.tag, ColorText(0), ColorText(tavrel::BandColorAt(row.position)));
    }
    tavrel::ReleaseBandColorTable();
}

// Each row passes only when the text EvaluateBands returns equals the row's expected text byte for
// byte.
void RunBands(CaseTally& tally, const char* family,
              const std::vector<eval_cases::BandsCase>& cases) {
    tally.Family(family);
    for (const auto& c : cases) {
        tally.Check(c.tag, c.expected,
                    tavrel::EvaluateBands(c.bandMode, c.band1, c.band2, c.band3, c.multiplier,
                                          c.tolerance));
    }
}

void RunEvaluateBands(CaseTally& tally) {
    tavrel::CreateBandColorTable();
    tavrel::FillBandColorTable();
    RunBands(tally, "workedResults", eval_cases::WorkedResults());
    RunBands(tally, "eachColourInEachPlace", eval_cases::EachColourInEachPlace());
    RunBands(tally, "coloursOutsideTheTable", eval_cases::ColoursOutsideTheTable());
    RunBands(tally, "bandCounts", eval_cases::BandCounts());

    tally.Family("everyCombination");
    const eval_cases::SweepResult sweep = eval_cases::EveryCombination();
    // Passes only when nothing mismatched and the sweep checked all 2 × 13^5 = 742586 results (13
    // colours in each of five places, once for four bands and once for five); the actual text also
    // names the first mismatch.
    tally.Check("13^5 colour combinations, four and five bands",
                sweep.mismatches == 0 && sweep.checked == 2 * 13 * 13 * 13 * 13 * 13,
                "742586 results as the model has them",
                std::to_string(sweep.checked) + " results, " + std::to_string(sweep.mismatches) +
                    " wrong or malformed" + (sweep.first.empty() ? "" : ", the first: ") +
                    sweep.first);
    tavrel::ReleaseBandColorTable();

    // The same family runs twice: first with a created but unfilled table, then after the table is
    // released; the flag chooses the expected rows for each case.
    tavrel::CreateBandColorTable(); // all zero
    RunBands(tally, "unfilledTable", eval_cases::UnfilledTable(true));
    tavrel::ReleaseBandColorTable();
    RunBands(tally, "unfilledTable", eval_cases::UnfilledTable(false));

    // The sweep's own checks of the result form, so that it proves something here too.
    tally.Family("resultFormCheck");
    for (const auto& c : eval_cases::kResultForms) {
        // A row counts as valid only when it passes both checks, so bytes that are not valid UTF-8
        // come out invalid whatever their form.
        const bool valid = eval_cases::IsValidUtf8(c.bytes) && eval_cases::HasResultForm(c.bytes);
        tally.Check(c.tag, c.valid ? "valid" : "invalid", valid ? "valid" : "invalid");
    }
    tally.Family("utf8Check");
    for (const auto& c : eval_cases::kUtf8Checks) {
        tally.Check(c.tag, c.valid ? "valid" : "invalid",
                    eval_cases::IsValidUtf8(c.bytes) ? "valid" : "invalid");
    }
}

void RunNumberText(CaseTally& tally) {
    tally.Family("roundToPlaces");
    for (const auto& row : eval_cases::kRoundToPlaces) {
        // Compared with SameDouble, not ==, and both values are described in the failure text.
        const double actual = tavrel::RoundToPlaces(row.value, row.places);
        tally.Check(row.tag, eval_cases::SameDouble(actual, row.expected),
                    eval_cases::Describe(row.expected), eval_cases::Describe(actual));
    }
    tally.Family("numberText");
    for (const auto& row : eval_cases::kNumberTexts) {
        tally.Check(row.tag, row.text, tavrel::NumberToText(row.value));
    }
    // printfText is what glibc's "%.13g" writes; Windows' C runtime has its own, so only the
    // program's text is checked here.
    tally.Family("cutsTheSeventeenDigitString");
    for (const auto& row : eval_cases::kSeventeenDigitCuts) {
        tally.Check(row.tag, row.text, tavrel::NumberToText(row.value));
    }
    tally.Family("floatText");
    for (const auto& row : eval_cases::kFloatTexts) {
        tally.Check(row.tag, row.text, tavrel::FloatToText(row.value));
    }
}

} // namespace

// The families run in a fixed order into one tally; Finish returns 1 when any row failed or no row
// ran at all.
int main() {
    CaseTally tally;
    RunBandColorTable(tally);
    RunEvaluateBands(tally);
    RunNumberText(tally);
    return tally.Finish();
}
