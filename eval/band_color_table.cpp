// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_color_table.h"

#include <memory>

namespace tavrel {
namespace {

// Null before CreateBandColorTable and after ReleaseBandColorTable; BandColorAt reads 0 in both
// states.
std::unique_ptr<std::array<BandColor, kBandColorCount>> g_table;

} // namespace

void CreateBandColorTable() {
    g_table = std::make_unique<std::array<BandColor, kBandColorCount>>();
    g_table->fill(0);
}

void FillBandColorTable() {
    // Filling creates the table when it is absent, so Fill may run without a prior Create.
    if (!g_table) {
        CreateBandColorTable();
    }
    for (int position = 1; position <= kBandColorCount; ++position) {
        (*g_table)[position - 1] = kStandardBandColors[position - 1];
    }
}

void ReleaseBandColorTable() {
    g_table.reset();
}

BandColor BandColorAt(int position) {
    // Position is 1-based, so entry p is element p - 1.
    if (!g_table || position < 1 || position > kBandColorCount) {
        return 0;
    }
    return (*g_table)[position - 1];
}

bool BandColorTableExists() {
    return static_cast<bool>(g_table);
}

} // namespace tavrel
