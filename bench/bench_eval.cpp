// SPDX-License-Identifier: GPL-3.0-or-later
// The colour-code evaluation: every combination of the thirteen colours with four and five
// bands, and the number texts per call beside the C library's "%.13g" and "%.6g" on the same
// values. After the runs it prints the ratios ours / snprintf.

#include "band_color_table.h"
#include "evaluate_bands.h"
#include "number_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Matches the size of kStandardBandColors, which every loop below indexes from 0 to 12.
constexpr int kColours = 13;
// Two band modes times 13 colours in each of five positions: 2 × 371293 = 742586 calls per sweep,
// used both for the rate counter and for the summary.
constexpr std::int64_t kEvaluationsPerSweep = 2LL * 13 * 13 * 13 * 13 * 13;

void EvaluateEveryCombination(benchmark::State& state) {
    // The table is created and filled before timing starts and released after it, so only
    // EvaluateBands is inside the timed loop.
    tavrel::CreateBandColorTable();
    tavrel::FillBandColorTable();
    const auto& c = tavrel::kStandardBandColors;
    for (auto _ : state) {
        // All five colour loops run in four-band mode too, so both modes make the same number of
        // calls.
        for (const int bandMode : {4, 5}) {
            for (int c1 = 0; c1 < kColours; ++c1) {
                for (int c2 = 0; c2 < kColours; ++c2) {
                    for (int c3 = 0; c3 < kColours; ++c3) {
                        for (int cm = 0; cm < kColours; ++cm) {
                            for (int ct = 0; ct < kColours; ++ct) {
                                std::string text = tavrel::EvaluateBands(bandMode, c[c1], c[c2],
                                                                         c[c3], c[cm], c[ct]);
                                // Keeps the returned text observable so the call cannot be dropped
                                // as unused.
                                benchmark::DoNotOptimize(text.data());
                            }
                        }
                    }
                }
            }
        }
    }
    // kIsRate divides the total count by the elapsed time, so the counter reads as evaluations per
    // second.
    state.counters["evaluations"] =
        benchmark::Counter(static_cast<double>(kEvaluationsPerSweep * state.iterations()),
                           benchmark::Counter::kIsRate);
    tavrel::ReleaseBandColorTable();
}
BENCHMARK(EvaluateEveryCombination)->Unit(benchmark::kMillisecond);

enum class ValueSet { Calculator, WideRange, Mix };

// What the calculator writes: every four- and five-band digit value times every multiplier,
// rounded as the evaluation rounds them (4.7, 0.47, 4700, 99900 and so on).
std::vector<double> CalculatorValues() {
    // The two fractional scales are given as exact float bit patterns, and the results are rounded
    // to 1 and 2 places.
    const float gold = std::bit_cast<float>(0x3DCCCCCDu);
    const float silver = std::bit_cast<float>(0x3C23D70Au);
    // Eight integer scales and the two fractional ones; with 1000 digit values this makes 10000
    // values, many of them repeated, for example digits 0 gives 0 ten times.
    const std::pair<float, int> scales[] = {{1, 0},   {10, 0}, {100, 0}, {1, 0},    {10, 0},
                                            {100, 0}, {1, 0},  {10, 0},  {gold, 1}, {silver, 2}};
    std::vector<double> values;
    for (int digits = 0; digits < 1000; ++digits) {
        for (const auto& [scale, places] : scales) {
            // Example: digits 47 with scale 100 and 0 places gives 4700.
            values.push_back(tavrel::RoundToPlaces(digits * static_cast<double>(scale), places));
        }
    }
    return values;
}

// Random doubles with magnitudes spread evenly over 10^-300 to 10^300, either sign.
std::vector<double> WideRangeValues(std::size_t count) {
    // A fixed seed, so every run draws the same values.
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> exponent(-300, 300);
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i) {
        // The sign comes from the low bit of one draw and the magnitude from 10 raised to a
        // uniform exponent, so each decade is equally likely.
        values.push_back((random() & 1 ? -1 : 1) * std::pow(10.0, exponent(random)));
    }
    return values;
}

// 8192 values of each set, in a fixed shuffled order; the mix is half and half.
const std::vector<double>& Doubles(ValueSet set) {
    // Built once, on the first call, and shared by every benchmark after that; seed 2 fixes both
    // shuffles.
    static const std::map<ValueSet, std::vector<double>> sets = [] {
        std::mt19937_64 random(2);
        std::vector<double> calculator = CalculatorValues();
        std::shuffle(calculator.begin(), calculator.end(), random);
        // Keeps 8192 of the 10000 shuffled values, so each set has the same length.
        calculator.resize(8192);
        const std::vector<double> wide = WideRangeValues(8192);
        // The mix takes the first 4096 of each set and is shuffled again, so the two kinds
        // interleave instead of running in two halves.
        std::vector<double> mix(calculator.begin(), calculator.begin() + 4096);
        mix.insert(mix.end(), wide.begin(), wide.begin() + 4096);
        std::shuffle(mix.begin(), mix.end(), random);
        return std::map<ValueSet, std::vector<double>>{
            {ValueSet::Calculator, calculator}, {ValueSet::WideRange, wide}, {ValueSet::Mix, mix}};
    }();
    return sets.at(set);
}

// The nine tolerances, and singles spread evenly over 10^-37 to 10^38.
const std::vector<float>& Singles(ValueSet set) {
    static const std::map<ValueSet, std::vector<float>> sets = [] {
        const float tolerances[] = {1.0f, 2.0f, 0.5f, 0.25f, 0.1f, 0.05f, 5.0f, 10.0f, 20.0f};
        std::vector<float> calculator;
        for (int i = 0; i < 8192; ++i) {
            // The calculator set repeats the nine tolerances in order, unshuffled, so each one
            // occurs 910 or 911 times.
            calculator.push_back(tolerances[i % 9]);
        }
        std::mt19937_64 random(3);
        // The exponent stays within about 10^-37 to 10^38, a range whose powers of ten fit a float
        // after the cast.
        std::uniform_real_distribution<double> exponent(-37, 38);
        std::vector<float> wide;
        for (int i = 0; i < 8192; ++i) {
            wide.push_back(
                static_cast<float>((random() & 1 ? -1 : 1) * std::pow(10.0, exponent(random))));
        }
        std::vector<float> mix(calculator.begin(), calculator.begin() + 4096);
        mix.insert(mix.end(), wide.begin(), wide.begin() + 4096);
        std::shuffle(mix.begin(), mix.end(), random);
        return std::map<ValueSet, std::vector<float>>{
            {ValueSet::Calculator, calculator}, {ValueSet::WideRange, wide}, {ValueSet::Mix, mix}};
    }();
    return sets.at(set);
}

// One call per iteration, going round the set.
void NumberToTextPerCall(benchmark::State& state, ValueSet set) {
    const std::vector<double>& values = Doubles(set);
    // The index wraps with the modulo, so long runs cycle through the set instead of reading past
    // its end.
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = tavrel::NumberToText(values[i++ % values.size()]);
        benchmark::DoNotOptimize(text.data());
    }
}

void PrintfG13PerCall(benchmark::State& state, ValueSet set) {
    const std::vector<double>& values = Doubles(set);
    std::size_t i = 0;
    char text[32];
    for (auto _ : state) {
        // A 32-byte buffer holds any %.13g result for a double, sign and exponent included.
        std::snprintf(text, sizeof text, "%.13g", values[i++ % values.size()]);
        benchmark::DoNotOptimize(text);
    }
}

void FloatToTextPerCall(benchmark::State& state, ValueSet set) {
    const std::vector<float>& values = Singles(set);
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = tavrel::FloatToText(values[i++ % values.size()]);
        benchmark::DoNotOptimize(text.data());
    }
}

void PrintfG6PerCall(benchmark::State& state, ValueSet set) {
    const std::vector<float>& values = Singles(set);
    std::size_t i = 0;
    char text[32];
    for (auto _ : state) {
        // The float is widened explicitly, as it would be when passed through the variadic call.
        std::snprintf(text, sizeof text, "%.6g", static_cast<double>(values[i++ % values.size()]));
        benchmark::DoNotOptimize(text);
    }
}

// Captured benchmarks are named "function/label", such as "NumberToTextPerCall/mix", which is the
// name PrintSummary looks up; the float pair uses "tolerances" where the double pair uses
// "calculator".
BENCHMARK_CAPTURE(NumberToTextPerCall, mix, ValueSet::Mix);
BENCHMARK_CAPTURE(PrintfG13PerCall, mix, ValueSet::Mix);
BENCHMARK_CAPTURE(NumberToTextPerCall, calculator, ValueSet::Calculator);
BENCHMARK_CAPTURE(PrintfG13PerCall, calculator, ValueSet::Calculator);
BENCHMARK_CAPTURE(NumberToTextPerCall, wide, ValueSet::WideRange);
BENCHMARK_CAPTURE(PrintfG13PerCall, wide, ValueSet::WideRange);
BENCHMARK_CAPTURE(FloatToTextPerCall, mix, ValueSet::Mix);
BENCHMARK_CAPTURE(PrintfG6PerCall, mix, ValueSet::Mix);
BENCHMARK_CAPTURE(FloatToTextPerCall, tolerances, ValueSet::Calculator);
BENCHMARK_CAPTURE(PrintfG6PerCall, tolerances, ValueSet::Calculator);
BENCHMARK_CAPTURE(FloatToTextPerCall, wide, ValueSet::WideRange);
BENCHMARK_CAPTURE(PrintfG6PerCall, wide, ValueSet::WideRange);

// The console output, keeping the CPU time per iteration of each benchmark (averaged over
// repetitions) for the summary; on a shared machine it varies less than the real time.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Only plain iteration runs count, not the aggregate rows of repetitions and not runs
            // that reported an error.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                Time& time = m_times[run.benchmark_name()];
                // CPU time per iteration comes in the run's own unit and is converted to seconds,
                // so benchmarks with different units can be compared.
                time.total += run.GetAdjustedCPUTime() * Seconds(run.time_unit);
                ++time.count;
            }
        }
        // The usual console table is still printed for every run.
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration, or a negative value when the benchmark did not run.
    double SecondsPerIteration(const std::string& name) const {
        const auto it = m_times.find(name);
        // An entry exists only after one run was counted, so the division never sees a count of
        // zero.
        return it == m_times.end() ? -1 : it->second.total / it->second.count;
    }

private:
    struct Time {
        double total = 0;
        int count = 0;
    };

    static double Seconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        case benchmark::kSecond:
            return 1;
        }
        // Any unit not listed is taken as seconds.
        return 1;
    }

    std::map<std::string, Time> m_times;
};

void PrintSummary(const SummaryReporter& reporter) {
    std::printf("\n");
    const double sweep = reporter.SecondsPerIteration("EvaluateEveryCombination");
    // Skipped when the sweep was filtered out; for example, 0.05 s per sweep prints 50.0 ms and
    // 742586 / 0.05 ≈ 1.49e+07 evaluations/s.
    if (sweep > 0) {
        std::printf("Sweep of all %lld colour combinations, 4 and 5 bands: %.1f ms CPU, %.3g "
                    "evaluations/s\n",
                    static_cast<long long>(kEvaluationsPerSweep), sweep * 1e3,
                    static_cast<double>(kEvaluationsPerSweep) / sweep);
    }
    const struct {
        const char* ours;
        const char* printf;
        const char* label;
    } pairs[] = {
        {"NumberToTextPerCall", "PrintfG13PerCall", "NumberToText / snprintf(%.13g)"},
        {"FloatToTextPerCall", "PrintfG6PerCall", "FloatToText / snprintf(%.6g)"},
    };
    for (const auto& pair : pairs) {
        // Every label is tried for both pairs; combinations that were never registered, such as
        // "NumberToTextPerCall/tolerances", return -1 and are skipped.
        for (const char* set : {"mix", "calculator", "tolerances", "wide"}) {
            const double ours = reporter.SecondsPerIteration(std::string(pair.ours) + "/" + set);
            const double theirs =
                reporter.SecondsPerIteration(std::string(pair.printf) + "/" + set);
            if (ours > 0 && theirs > 0) {
                // A ratio below 1 means ours is faster, for example 40 ns against 80 ns prints
                // 0.50.
                std::printf("%s, %s: %.2f (%.0f ns / %.0f ns per call)\n", pair.label, set,
                            ours / theirs, ours * 1e9, theirs * 1e9);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Takes the benchmark library's own flags out of argc and argv; any argument left over ends
    // the program with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    // Every selected benchmark runs through the summary reporter, and the summary is printed only
    // after all of them have finished.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
