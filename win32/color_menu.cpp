// SPDX-License-Identifier: GPL-3.0-or-later
#include "color_menu.h"

#include "control_ids.h"
#include "dpi_scale.h"
#include "gdi_object.h"
#include "menu_look.h"
#include "system_look.h"
#include "wide_text.h"

#include <string>

namespace tavrel::win32 {
namespace {

std::wstring ItemName(int position) {
    return Wide(design::kColourItems[static_cast<std::size_t>(position - 1)].name);
}

// One brush made and deleted per call, so each device column of the gradient costs a brush.
void Fill(HDC dc, const RECT& area, design::Rgb colour) {
    GdiObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(colour)));
    FillRect(dc, &area, brush.get());
}

} // namespace

HMENU BuildColourPopup() {
    HMENU popup = CreatePopupMenu();
    for (int position = 1; position <= static_cast<int>(design::kColourItems.size()); ++position) {
        std::wstring name = ItemName(position);
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_DATA;
        item.fType = MFT_OWNERDRAW;
        item.wID = static_cast<UINT>(kFirstColourItemId + position - 1);
        item.dwTypeData = name.data();
        // The position comes back as itemData in WM_MEASUREITEM and WM_DRAWITEM, which is how
        // those handlers find the item's table entry.
        item.dwItemData = static_cast<ULONG_PTR>(position);
        InsertMenuItemW(popup, static_cast<UINT>(position - 1), TRUE, &item);
    }
    return popup;
}

int ColourPosition(int commandId) {
    // This inverts the item ids: 101 gives 1, and 100 or any id past the table gives 0, which the
    // main window reads as not a colour item.
    const int position = commandId - kFirstColourItemId + 1;
    return position >= 1 && position <= static_cast<int>(design::kColourItems.size()) ? position : 0;
}

void MeasureColourItem(MEASUREITEMSTRUCT& item, HWND owner, HFONT menuFont) {
    const int position = static_cast<int>(item.itemData);
    // Item data outside the table leaves the item unmeasured.
    if (position < 1 || position > static_cast<int>(design::kColourItems.size())) {
        return;
    }
    const DpiScale scale{GetDpiForWindow(owner)};
    HDC dc = GetDC(owner);
    SIZE text{};
    {
        // Scoped so the old font is back in the DC before ReleaseDC returns it.
        Selected fontIn(dc, menuFont);
        const std::wstring name = ItemName(position);
        GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &text);
    }
    ReleaseDC(owner, dc);
    // The design's metrics scaled; the text as the font measures it here.
    item.itemHeight = static_cast<UINT>(
        std::max(scale(design::kSwatchSize), static_cast<int>(text.cy)) + scale(design::kItemPadding));
    // Width is the text's left offset, its measured width and the right margin; the height above
    // is the taller of swatch and text plus padding, so at 144 DPI a design 16 becomes 24.
    item.itemWidth = static_cast<UINT>(scale(design::kTextLeft) + text.cx + scale(design::kRightMargin));
}

void DrawColourItem(const DRAWITEMSTRUCT& item, HWND owner, HFONT menuFont) {
    const int position = static_cast<int>(item.itemData);
    if (position < 1 || position > static_cast<int>(design::kColourItems.size())) {
        return;
    }
    const design::ColourItem& look = design::kColourItems[static_cast<std::size_t>(position - 1)];
    const DpiScale scale{GetDpiForWindow(owner)};
    HDC dc = item.hDC;
    const RECT r = item.rcItem;
    const bool highlighted = (item.itemState & ODS_SELECTED) != 0;
    const auto maybeHighlighted = [highlighted](design::Rgb colour) {
        return highlighted ? design::Highlighted(colour) : colour;
    };

    // 1 and 2: the background right of the swatch column, and the column's
    // gradient, one device column at a time so that it keeps its end
    // colours at any DPI; 3: on the highlighted item, the highlight blended
    // over both, and its frame.
    const int columnWidth = scale(design::kColumnWidth);
    Fill(dc, RECT{r.left + columnWidth, r.top, r.right, r.bottom},
         maybeHighlighted(design::kItemBackground));
    // One fill per device column lets ColumnColour give each column its own shade; at 192 DPI a
    // column twice as wide gets twice as many steps.
    for (int x = 0; x < columnWidth; ++x) {
        Fill(dc, RECT{r.left + x, r.top, r.left + x + 1, r.bottom},
             maybeHighlighted(design::ColumnColour(x, columnWidth)));
    }
    // One design pixel at this DPI: MulDiv rounds, so 120 DPI gives 1 and 144 DPI gives 2.
    const int line = scale(1);
    if (highlighted) {
        Fill(dc, RECT{r.left, r.top, r.right, r.top + line}, design::kHighlightFrame);
        Fill(dc, RECT{r.left, r.bottom - line, r.right, r.bottom}, design::kHighlightFrame);
        Fill(dc, RECT{r.left, r.top, r.left + line, r.bottom}, design::kHighlightFrame);
        Fill(dc, RECT{r.right - line, r.top, r.right, r.bottom}, design::kHighlightFrame);
    }

    // 4: the name, black in every state, on one line, vertically centred.
    {
        Selected fontIn(dc, menuFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ToColorRef(design::kItemText));
        RECT text{r.left + scale(design::kTextLeft), r.top, r.right, r.bottom};
        std::wstring name = ItemName(position);
        // DT_NOPREFIX draws an ampersand in a name as itself; DT_VCENTER takes effect only
        // together with DT_SINGLELINE.
        DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    // 5: the swatch centred in the column; on the highlighted item raised
    // one pixel up and left, over a two-pixel shadow along its resting
    // place's right and bottom edges.
    if (look.hasSwatch) {
        const int size = scale(design::kSwatchSize);
        // Centred in the column and in the item's height: for example, a column of 24 and a swatch
        // of 16 put it 4 from the column's left.
        RECT swatch{r.left + (columnWidth - size) / 2, r.top + (r.bottom - r.top - size) / 2, 0, 0};
        swatch.right = swatch.left + size;
        swatch.bottom = swatch.top + size;
        // The inner strips lie inside the resting place's right and bottom edges, and the outer
        // ones lie one line outside them; moving the swatch up and left by one line leaves the
        // inner strips uncovered, so the shadow is two lines wide.
        if (highlighted) {
            Fill(dc, RECT{swatch.right - line, swatch.top, swatch.right, swatch.bottom},
                 design::kInnerShadow);
            Fill(dc, RECT{swatch.left, swatch.bottom - line, swatch.right, swatch.bottom},
                 design::kInnerShadow);
            Fill(dc, RECT{swatch.right, swatch.top + line, swatch.right + line, swatch.bottom + line},
                 design::kOuterShadow);
            Fill(dc, RECT{swatch.left + line, swatch.bottom, swatch.right + line, swatch.bottom + line},
                 design::kOuterShadow);
            OffsetRect(&swatch, -line, -line);
        }
        // Filled last in both states; when not highlighted, it stays at its resting place with no
        // shadow.
        Fill(dc, swatch, look.swatch);
    }
}

} // namespace tavrel::win32
