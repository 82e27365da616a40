// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Counts the rows of the evaluation's case tables as a runner without a test framework goes
// through them. Each failure is printed with its family, tag, expected and actual text, as UTF-8
// bytes like the texts themselves; Finish() prints the closing "N passed, M failed".
class CaseTally {
public:
    // The table the following rows come from, printed before their tags.
    void Family(std::string_view family) { m_family = family; }

    void Check(std::string_view tag, std::string_view expected, std::string_view actual) {
        Check(tag, expected == actual, expected, actual);
    }

    void Check(std::string_view tag, bool passed, std::string_view expected,
               std::string_view actual) {
        if (passed) {
            ++m_passed;
            return;
        }
        ++m_failed;
        Print("FAIL " + m_family + " \"" + std::string(tag) + "\"\n  expected: " +
              std::string(expected) + "\n  actual:   " + std::string(actual) + "\n");
    }

    void Note(std::string_view text) { Print(std::string(text) + "\n"); }

    // The exit status: 0 only when rows ran and none failed.
    int Finish() const {
        Print(std::to_string(m_passed) + " passed, " + std::to_string(m_failed) + " failed\n");
        if (m_passed + m_failed == 0) {
            Print("no rows ran\n");
            return 1;
        }
        return m_failed == 0 ? 0 : 1;
    }

private:
    static void Print(const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }

    std::string m_family;
    int m_passed = 0;
    int m_failed = 0;
};
