// SPDX-License-Identifier: GPL-3.0-or-later
// The number texts and result texts under a German C runtime locale, whose decimal separator is
// a comma: the program writes "." whatever the user's locale. The rows are those of the Linux
// locale test (tests/eval_cases/comma_locale_cases.h); they run under German and once more under
// "C". Exits 77 (skipped) only when no comma-decimal locale can be set.

#include "case_tally.h"
#include "eval_cases/comma_locale_cases.h"

#include "band_color_table.h"
#include "evaluate_bands.h"
#include "number_text.h"

#include <clocale>
#include <cstdio>
#include <string>

namespace {

// Names the C runtime knows German by: the full name with its code page, then shorter forms
// that older and newer runtimes take.
constexpr const char* kGermanNames[] = {"German_Germany.1252", "German", "deu_deu", "de-DE"};

// The C runtime itself writes a comma under the locale: what a number text that leaned on
// printf would show.
std::string RuntimeWrites(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

bool DecimalPointIsComma() {
    return std::string(std::localeconv()->decimal_point) == ",";
}

void RunRows(CaseTally& tally, const std::string& prefix) {
    tally.Family(prefix + "texts");
    for (const auto& row : eval_cases::kCommaLocaleTexts) {
        const std::string actual = row.single ? tavrel::FloatToText(static_cast<float>(row.value))
                                              : tavrel::NumberToText(row.value);
        tally.Check(row.tag, row.text, actual);
    }
    tally.Family(prefix + "resultText");
    tavrel::CreateBandColorTable();
    tavrel::FillBandColorTable();
    for (const auto& row : eval_cases::kCommaLocaleResults) {
        tally.Check(row.tag, row.text,
                    tavrel::EvaluateBands(row.bandMode, row.band1, row.band2, row.band3,
                                          row.multiplier, row.tolerance));
    }
    tavrel::ReleaseBandColorTable();
}

} // namespace

int main() {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* german = nullptr;
    for (const char* name : kGermanNames) {
        if (std::setlocale(LC_ALL, name) != nullptr && DecimalPointIsComma()) {
            german = name;
            break;
        }
    }
    if (german == nullptr) {
        std::setlocale(LC_ALL, previous.c_str());
        std::fputs("skipped: the C runtime sets no German locale (tried German_Germany.1252, "
                   "German, deu_deu, de-DE), so no locale with a decimal comma can be tested\n",
                   stdout);
        return 77;
    }

    CaseTally tally;
    tally.Note(std::string("C runtime locale: ") + std::setlocale(LC_ALL, nullptr) +
               " (asked for " + german + ")");
    tally.Family("comma locale");
    tally.Check("the C runtime writes 4.5 with a comma", "4,5", RuntimeWrites(4.5));
    RunRows(tally, "");

    std::setlocale(LC_ALL, "C");
    tally.Family("C locale");
    tally.Check("the C runtime writes 4.5 with a point", "4.5", RuntimeWrites(4.5));
    RunRows(tally, "C locale: ");

    std::setlocale(LC_ALL, previous.c_str());
    return tally.Finish();
}
