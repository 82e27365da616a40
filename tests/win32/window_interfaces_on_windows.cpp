// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows window from inside its own process, through the interfaces
// that Wine cannot show from outside or that no real input reaches: the
// window menu's commands, each control's place at 96 and at 144 DPI (a move
// to a monitor of another DPI), the pop-up's choice made with the menu's
// own keys, the keys Ctrl+1 to Ctrl+5, the names a screen reader is given,
// and the text colours under a dark colour scheme.

#include "band_box.h"
#include "band_color_table.h"
#include "case_tally.h"
#include "control_ids.h"
#include "main_window.h"
#include "screen_reader_names.h"
#include "spoken_names.h"

#include <windows.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace tavrel;
using namespace tavrel::win32;

namespace {

CaseTally g_tally;
HWND g_main = nullptr;
MainWindow* g_window = nullptr;

std::string Utf8(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

std::string TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

std::string Format(const char* format, long a, long b, long c = 0, long d = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

// A control's place in its parent's client coordinates: left, top, width, height.
std::string PlaceOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return Format("%ld,%ld,%ld,%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

std::string OuterSize() {
    RECT r;
    GetWindowRect(g_main, &r);
    return Format("%ldx%ld", r.right - r.left, r.bottom - r.top);
}

std::string ColourOf(HWND band) {
    return Format("%08lX", static_cast<unsigned long>(BandColour(band)), 0);
}

HWND Group() {
    return GetDlgItem(g_main, kGroupBoxId);
}
HWND InGroup(int id) {
    return GetDlgItem(Group(), id);
}
HWND Band(int number) {
    return GetDlgItem(InGroup(kBodyId), kFirstBandId + number - 1);
}
HWND ResultBox() {
    return InGroup(kResultBoxId);
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// What the test is doing now, for the watchdog's last word.
std::atomic<const char*> g_step{"starting"};

// A test that hangs ends itself, well before CTest would, saying what it
// was waiting for.
DWORD WINAPI Watchdog(void*) {
    constexpr DWORD kBound = 180000;
    Sleep(kBound);
    const std::string text = std::string("FAIL: gave up after 180 s; the test was waiting for: ") +
                             g_step.load() + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 1);
    return 0;
}

// The shown pop-up: its window and which of its items is highlighted, 1 to
// 13, or 0 for none. False while no pop-up is on the screen.
bool ShownPopup(RECT& place, int& highlighted) {
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w != nullptr;
         w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
        if (!IsWindowVisible(w)) {
            continue;
        }
        auto menu = reinterpret_cast<HMENU>(SendMessageW(w, MN_GETHMENU, 0, 0));
        if (menu == nullptr) {
            continue;
        }
        GetWindowRect(w, &place);
        highlighted = 0;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            MENUITEMINFOW item{};
            item.cbSize = sizeof item;
            item.fMask = MIIM_STATE;
            if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item) &&
                (item.fState & MFS_HILITE) != 0) {
                highlighted = i + 1;
            }
        }
        return true;
    }
    return false;
}

// The item highlighted after a menu key, from the one highlighted before
// (0: none): the arrows go round the thirteen items.
int AfterKey(int item, WORD key) {
    switch (key) {
    case VK_DOWN: return item % 13 + 1;
    case VK_UP: return item <= 1 ? 13 : item - 1;
    default: return item;
    }
}

// The keys a user presses in the open pop-up, each one only once the menu
// shows the item that the keys before it lead to (checked from inside the
// menu's own loop, on a short timer): first the item highlighted on
// opening, none for a press with the mouse, the band's colour for a press
// by keys once the window has stepped there.
struct MenuKeys {
    std::vector<WORD> keys;
    std::vector<int> before; // the item highlighted before each key
    std::size_t next = 0;
    UINT_PTR timer = 0;
    DWORD started = 0;
    RECT openedAt{};       // where the pop-up stood
    RECT bandAt{};         // where its band stood as it opened
    std::string trouble;   // what it waited for in vain
    std::string waitingFor;
};
MenuKeys g_menu;
constexpr DWORD kMenuBound = 30000;

std::string ItemName(int item) {
    return item == 0 ? std::string("no item") : "item " + std::to_string(item);
}

void CALLBACK StepMenu(HWND, UINT, UINT_PTR, DWORD) {
    if (g_menu.next >= g_menu.keys.size()) {
        return;
    }
    RECT place{};
    int highlighted = -1;
    const bool shown = ShownPopup(place, highlighted);
    if (shown && highlighted == g_menu.before[g_menu.next]) {
        if (g_menu.next == 0) {
            g_menu.openedAt = place;
        }
        PostMessageW(g_main, WM_KEYDOWN, g_menu.keys[g_menu.next], 0);
        ++g_menu.next;
        return;
    }
    if (GetTickCount() - g_menu.started > kMenuBound) {
        g_menu.trouble = "waited 30 s for " + g_menu.waitingFor + ", key " +
                         std::to_string(g_menu.next + 1) + ": " + ItemName(g_menu.before[g_menu.next]) +
                         " highlighted; saw " + (shown ? ItemName(highlighted) : "no pop-up");
        g_menu.keys.clear();
        EndMenu();
    }
}

// The window's own procedure, and in front of it one that notes where the
// pressed band stands as the pop-up opens: the window may still be on its
// way to a place the window manager gave it after a DPI change.
WNDPROC g_windowProc = nullptr;
LRESULT CALLBACK NotingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP && g_window->selectedBand() != nullptr) {
        GetWindowRect(g_window->selectedBand(), &g_menu.bandAt);
    }
    return CallWindowProcW(g_windowProc, hwnd, message, wParam, lParam);
}

void InMenuPress(const char* what, int opened, std::initializer_list<WORD> keys) {
    g_menu = MenuKeys{};
    g_menu.waitingFor = what;
    int item = opened;
    for (WORD key : keys) {
        g_menu.keys.push_back(key);
        g_menu.before.push_back(item);
        item = AfterKey(item, key);
    }
    g_menu.started = GetTickCount();
    g_menu.timer = SetTimer(nullptr, 0, 10, StepMenu);
    g_step = what;
}

// After the press that opened the pop-up has returned: every key pressed.
void MenuDone() {
    KillTimer(nullptr, g_menu.timer);
    if (!g_menu.trouble.empty() || g_menu.next < g_menu.keys.size()) {
        g_tally.Check(g_menu.waitingFor + ": the pop-up took every key", "every key",
                      g_menu.trouble.empty() ? "the pop-up closed after " + std::to_string(g_menu.next) +
                                                   " keys"
                                             : g_menu.trouble);
    }
    g_step = "the test's next step";
}

// Where a pop-up opened by keys must stand: its top-left corner `offset`
// pixels right of and below the centre of the band on the screen.
void CheckPopupAtBand(const std::string& tag, HWND band, int offset) {
    g_tally.Check(tag + ": the pop-up's band", "yes", band == g_window->selectedBand() ? "yes" : "no");
    const RECT& r = g_menu.bandAt;
    g_tally.Check(tag, Format("%ld,%ld", (r.left + r.right) / 2 + offset, (r.top + r.bottom) / 2 + offset),
                  Format("%ld,%ld", g_menu.openedAt.left, g_menu.openedAt.top));
}

void PressBandWithMouse(int number) {
    SendMessageW(Band(number), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    MenuDone();
    Pump();
}

void PressKey(int place) {
    // What the accelerator Ctrl+<place> sends.
    SendMessageW(g_main, WM_COMMAND, MAKEWPARAM(kFirstBandKeyId + place - 1, 1), 0);
    MenuDone();
    Pump();
}

void WindowAsDesigned() {
    g_tally.Family("window");
    g_tally.Check("caption", "Tavrelv1.2", TextOf(g_main));
    g_tally.Check("outer size at 96 DPI", "407x387", OuterSize());
    RECT r;
    GetWindowRect(g_main, &r);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    g_tally.Check("centred on the primary screen",
                  Format("%ld,%ld", (width - 407) / 2, (height - 387) / 2),
                  Format("%ld,%ld", r.left, r.top));
    const LONG style = GetWindowLongW(g_main, GWL_STYLE);
    const auto has = [style](LONG bit) { return (style & bit) == bit ? "yes" : "no"; };
    g_tally.Check("caption bar", "yes", has(WS_CAPTION));
    g_tally.Check("window menu and close button", "yes", has(WS_SYSMENU));
    g_tally.Check("no minimise button", "no", has(WS_MINIMIZEBOX));
    g_tally.Check("no maximise button", "no", has(WS_MAXIMIZEBOX));
    g_tally.Check("no sizing border", "no", has(WS_THICKFRAME));

    std::string commands;
    HMENU menu = GetSystemMenu(g_main, FALSE);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        switch (GetMenuItemID(menu, i)) {
        case SC_MOVE: commands += "move "; break;
        case SC_CLOSE: commands += "close "; break;
        case SC_RESTORE: commands += "restore "; break;
        case SC_SIZE: commands += "size "; break;
        case SC_MINIMIZE: commands += "minimise "; break;
        case SC_MAXIMIZE: commands += "maximise "; break;
        default: break;
        }
    }
    g_tally.Check("window menu offers", "move close ", commands);
}

void PlacesAt96Dpi() {
    g_tally.Family("places at 96 DPI");
    g_tally.Check("分组框1", "28,16,344,288", PlaceOf(Group()));
    g_tally.Check("标签4", "40,15,120,24", PlaceOf(InGroup(kTypeLabelId)));
    g_tally.Check("单选框1", "96,41,48,24", PlaceOf(InGroup(kFourBandsId)));
    g_tally.Check("单选框2", "186,41,56,24", PlaceOf(InGroup(kFiveBandsId)));
    g_tally.Check("标签2", "40,68,120,24", PlaceOf(InGroup(kColourLabelId)));
    g_tally.Check("外形框1", "39,99,256,72", PlaceOf(InGroup(kBodyId)));
    g_tally.Check("标签1", "21,131,294,6", PlaceOf(InGroup(kLeadWireId)));
    g_tally.Check("标签3", "40,188,120,24", PlaceOf(InGroup(kResultLabelId)));
    g_tally.Check("编辑框1", "38,219,256,48", PlaceOf(ResultBox()));
    g_tally.Check("简单超文本框1", "100,312,220,42", PlaceOf(GetDlgItem(g_main, kCreditsId)));
    const char* const bands[5] = {"35,1,25,70", "75,1,25,70", "115,1,25,70", "155,1,25,70",
                                  "195,1,25,70"};
    for (int number = 1; number <= 5; ++number) {
        g_tally.Check(Format("图片框%ld", number, 0), bands[number - 1], PlaceOf(Band(number)));
    }
    g_tally.Check("texts", "点击选择电阻类型：|四环|五环|点击选择电阻颜色：|当前颜色的电阻值为：|Tavrel",
                  TextOf(InGroup(kTypeLabelId)) + "|" + TextOf(InGroup(kFourBandsId)) + "|" +
                      TextOf(InGroup(kFiveBandsId)) + "|" + TextOf(InGroup(kColourLabelId)) + "|" +
                      TextOf(InGroup(kResultLabelId)) + "|" + TextOf(Group()));
    g_tally.Check("five bands checked", "四环 off, 五环 on",
                  std::string(SendMessageW(InGroup(kFourBandsId), BM_GETCHECK, 0, 0) == BST_CHECKED ? "四环 on" : "四环 off") +
                      (SendMessageW(InGroup(kFiveBandsId), BM_GETCHECK, 0, 0) == BST_CHECKED ? ", 五环 on" : ", 五环 off"));
    g_tally.Check("result box empty at start", "", TextOf(ResultBox()));
    const char* const colours[5] = {"00000080", "000000FF", "000080FF", "00000000", "0000FF00"};
    for (int number = 1; number <= 5; ++number) {
        g_tally.Check(Format("band %ld starts", number, 0), colours[number - 1], ColourOf(Band(number)));
    }
}

void ChoicesByMouseAndKeys() {
    g_tally.Family("choices");
    // A press on band 5, then 金色, the eleventh item, with the menu's keys.
    InMenuPress("band 5 pressed, eleven down to 金色", 0,
                {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN,
                 VK_DOWN, VK_DOWN, VK_RETURN});
    SetFocus(GetDlgItem(g_main, kCreditsId));
    PressBandWithMouse(5);
    g_tally.Check("band 5 gold", "0000D8D8", ColourOf(Band(5)));
    g_tally.Check("band 5 gold: result", "123Ω±5%", TextOf(ResultBox()));
    g_tally.Check("after a mouse press the focus stays", "credits",
                  GetFocus() == GetDlgItem(g_main, kCreditsId) ? "credits" : "elsewhere");

    // Band 2, then 无色*, the last item.
    InMenuPress("band 2 pressed, up to 无色*", 0, {VK_UP, VK_RETURN});
    PressBandWithMouse(2);
    g_tally.Check("band 2 no colour", "FF000000", ColourOf(Band(2)));
    g_tally.Check("band 2 no colour: result", "有效数字(第二环)错误", TextOf(ResultBox()));

    // Dismissed: nothing changes.
    InMenuPress("band 3 pressed, dismissed", 0, {VK_DOWN, VK_ESCAPE});
    PressBandWithMouse(3);
    g_tally.Check("dismissed: band 3 unchanged", "000080FF", ColourOf(Band(3)));
    g_tally.Check("dismissed: result unchanged", "有效数字(第二环)错误", TextOf(ResultBox()));

    // Ctrl+2 opens band 2's menu with its colour (无色*, the thirteenth)
    // highlighted: eleven up is 红色, and the focus then goes to the result.
    InMenuPress("Ctrl+2 with 无色* highlighted, eleven up to 红色", 13,
                {VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP,
                 VK_RETURN});
    PressKey(2);
    CheckPopupAtBand("Ctrl+2: pop-up 3 pixels right of and below band 2's centre", Band(2), 3);
    g_tally.Check("Ctrl+2, up eleven times: red", "000000FF", ColourOf(Band(2)));
    g_tally.Check("Ctrl+2: result", "123Ω±5%", TextOf(ResultBox()));
    g_tally.Check("after a choice by keys the focus is in the result", "result box",
                  GetFocus() == ResultBox() ? "result box" : "elsewhere");

    // Ctrl+5 highlights 金色 (eleventh); one down is 银色.
    InMenuPress("Ctrl+5 with 金色 highlighted, one down to 银色", 11, {VK_DOWN, VK_RETURN});
    PressKey(5);
    CheckPopupAtBand("Ctrl+5: pop-up 3 pixels right of and below band 5's centre", Band(5), 3);
    g_tally.Check("Ctrl+5, one down: silver", "00ECECEC", ColourOf(Band(5)));
    g_tally.Check("Ctrl+5: result", "123Ω±10%", TextOf(ResultBox()));
}

// What a screen reader is given for each band, as the annotations hand it
// over: name, key and description, bands 1 to 5.
struct Spoken {
    const char* name;
    const char* key;
    const char* description;
};
void SpokenNamesAre(const std::string& layout, std::initializer_list<Spoken> expected) {
    int number = 1;
    for (const Spoken& want : expected) {
        const SpokenBand seen = SpokenBandOf(Band(number));
        g_tally.Check(layout + Format(": band %ld", number, 0),
                      std::string(want.name) + "|" + want.key + "|" + want.description,
                      Utf8(seen.name) + "|" + Utf8(seen.key) + "|" + Utf8(seen.description));
        ++number;
    }
}

void FourAndFiveBands() {
    g_tally.Family("band count");
    SendMessageW(InGroup(kFourBandsId), BM_CLICK, 0, 0);
    Pump();
    g_tally.Check("four bands: result", "12Ω±10%", TextOf(ResultBox()));
    g_tally.Check("four bands: band 3 hidden", "hidden", IsWindowVisible(Band(3)) ? "shown" : "hidden");
    g_tally.Check("four bands: places", "50,95,115,140,185",
                  PlaceOf(Band(1)).substr(0, 2) + "," + PlaceOf(Band(2)).substr(0, 2) + "," +
                      PlaceOf(Band(3)).substr(0, 3) + "," + PlaceOf(Band(4)).substr(0, 3) + "," +
                      PlaceOf(Band(5)).substr(0, 3));
    const Bands bands = BandsOf(g_main);
    g_tally.Check("four bands: keys", "Ctrl+1|Ctrl+2||Ctrl+3|Ctrl+4",
                  Utf8(BandKeyText(ShownPlace(bands, 1))) + "|" + Utf8(BandKeyText(ShownPlace(bands, 2))) +
                      "|" + Utf8(BandKeyText(ShownPlace(bands, 3))) + "|" +
                      Utf8(BandKeyText(ShownPlace(bands, 4))) + "|" + Utf8(BandKeyText(ShownPlace(bands, 5))));
    // Ctrl+3 is now the multiplier band; its 黑色 (tenth) is highlighted,
    // seven up is 橙色.
    InMenuPress("four bands, Ctrl+3 with 黑色 highlighted, seven up to 橙色", 10,
                {VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN});
    PressKey(3);
    CheckPopupAtBand("four bands, Ctrl+3: pop-up 3 pixels right of and below band 4's centre",
                     Band(4), 3);
    g_tally.Check("four bands, Ctrl+3: the pop-up's spoken name", "倍率环",
                  Utf8(SpokenPopupName(g_window->selectedBand())));
    SpokenNamesAre("four bands", {
        {"第一环：棕色", "Ctrl+1", "按 Ctrl+1 或按下鼠标左键选择这一环的颜色"},
        {"第二环：红色", "Ctrl+2", "按 Ctrl+2 或按下鼠标左键选择这一环的颜色"},
        {"第三环：橙色", "", "按下鼠标左键选择这一环的颜色"},
        {"倍率环：橙色", "Ctrl+3", "按 Ctrl+3 或按下鼠标左键选择这一环的颜色"},
        {"误差环：银色", "Ctrl+4", "按 Ctrl+4 或按下鼠标左键选择这一环的颜色"},
    });
    g_tally.Check("four bands, Ctrl+3 is the multiplier", "000080FF", ColourOf(Band(4)));
    g_tally.Check("four bands, orange multiplier: result", "12KΩ±10%", TextOf(ResultBox()));

    SendMessageW(InGroup(kFiveBandsId), BM_CLICK, 0, 0);
    Pump();
    g_tally.Check("five bands again: result", "123KΩ±10%", TextOf(ResultBox()));
    g_tally.Check("five bands again: band 3 shown", "shown", IsWindowVisible(Band(3)) ? "shown" : "hidden");
    g_tally.Check("five bands again: band 3 place", "115,1,25,70", PlaceOf(Band(3)));
}

void ScreenReaderNames() {
    g_tally.Family("screen reader");
    SpokenNamesAre("five bands", {
        {"第一环：棕色", "Ctrl+1", "按 Ctrl+1 或按下鼠标左键选择这一环的颜色"},
        {"第二环：红色", "Ctrl+2", "按 Ctrl+2 或按下鼠标左键选择这一环的颜色"},
        {"第三环：橙色", "Ctrl+3", "按 Ctrl+3 或按下鼠标左键选择这一环的颜色"},
        {"倍率环：橙色", "Ctrl+4", "按 Ctrl+4 或按下鼠标左键选择这一环的颜色"},
        {"误差环：银色", "Ctrl+5", "按 Ctrl+5 或按下鼠标左键选择这一环的颜色"},
    });
    const char* const popups[5] = {"第一环", "第二环", "第三环", "倍率环", "误差环"};
    for (int number = 1; number <= 5; ++number) {
        g_tally.Check(Format("pop-up of band %ld", number, 0), popups[number - 1],
                      Utf8(SpokenPopupName(Band(number))));
    }
    g_tally.Check("a colour outside the table", "其他颜色 #123456", design::BandColourName(0x563412));
}

// The system's message font, the default GUI font, at a DPI: its height.
LONG MessageFontHeightAt(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0, dpi);
    return metrics.lfMessageFont.lfHeight;
}

LONG FontHeightOf(HWND control) {
    LOGFONTW font{};
    auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (handle == nullptr || GetObjectW(handle, sizeof font, &font) == 0) {
        return 0;
    }
    return font.lfHeight;
}

// Every control that writes in the default GUI font carries one of the
// given character height; the credits carry the GUI font's face with a
// character cell of creditsCell pixels, their line pitch (15 at 96 DPI).
void GuiFontsAre(const std::string& when, LONG height, LONG creditsCell) {
    const struct {
        const char* name;
        HWND control;
    } controls[] = {
        {"分组框1", Group()},
        {"标签4", InGroup(kTypeLabelId)},
        {"单选框1", InGroup(kFourBandsId)},
        {"单选框2", InGroup(kFiveBandsId)},
        {"标签2", InGroup(kColourLabelId)},
        {"标签3", InGroup(kResultLabelId)},
    };
    for (const auto& c : controls) {
        g_tally.Check(when + ": " + c.name + "'s font height", std::to_string(height),
                      std::to_string(FontHeightOf(c.control)));
    }
    g_tally.Check(when + ": 简单超文本框1's font cell", std::to_string(creditsCell),
                  std::to_string(FontHeightOf(GetDlgItem(g_main, kCreditsId))));
}

void MovedToA144DpiMonitor() {
    g_tally.Family("at 144 DPI");
    RECT suggested{100, 100, 711, 681};
    SendMessageW(g_main, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    g_tally.Check("outer size", "611x581", OuterSize());
    g_tally.Check("分组框1", "42,24,516,432", PlaceOf(Group()));
    g_tally.Check("外形框1", "59,149,384,108", PlaceOf(InGroup(kBodyId)));
    g_tally.Check("图片框1", "53,2,37,105", PlaceOf(Band(1)));
    g_tally.Check("图片框5", "293,2,37,105", PlaceOf(Band(5)));
    g_tally.Check("标签1", "32,197,441,9", PlaceOf(InGroup(kLeadWireId)));
    g_tally.Check("编辑框1", "57,329,384,72", PlaceOf(ResultBox()));
    g_tally.Check("简单超文本框1", "150,468,330,63", PlaceOf(GetDlgItem(g_main, kCreditsId)));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ResultBox(), WM_GETFONT, 0, 0)), sizeof font, &font);
    g_tally.Check("result font character height", "-36", std::to_string(font.lfHeight));
    // The GUI font made for the new monitor: the system's message font at
    // 96 DPI, one and a half times as high (as MulDiv rounds).
    const LONG gui96 = MessageFontHeightAt(96);
    GuiFontsAre("after the move to 144 DPI", MulDiv(gui96, 144, 96), 23);
    // A pop-up opened by keys stands 3 pixels right of and below the band's
    // centre, scaled: 4.5, rounded to 5.
    InMenuPress("at 144 DPI, Ctrl+1 with 棕色 highlighted, dismissed", 1, {VK_ESCAPE});
    PressKey(1);
    CheckPopupAtBand("at 144 DPI, Ctrl+1: pop-up 5 pixels right of and below band 1's centre",
                     Band(1), 5);
    RECT back{100, 100, 507, 487};
    SendMessageW(g_main, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
    Pump();
    g_tally.Check("back at 96 DPI", "407x387", OuterSize());
    g_tally.Check("back at 96 DPI: 图片框5", "195,1,25,70", PlaceOf(Band(5)));
    GuiFontsAre("back at 96 DPI", gui96, 15);
}

// WCAG's contrast ratio of two colours, from their sRGB channels made
// linear: measured here, apart from the program's own rule.
double Luminance(COLORREF c) {
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
}

double ContrastRatio(COLORREF a, COLORREF b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void ReadableUnderADarkScheme() {
    g_tally.Family("contrast");
    // A dark face with a dim text colour: the labels' text is made readable.
    const int elements[] = {COLOR_BTNFACE, COLOR_BTNTEXT};
    const COLORREF before[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)};
    const COLORREF dark[] = {RGB(0, 0, 0), RGB(60, 60, 60)};
    SetSysColors(2, elements, dark);
    HDC dc = GetDC(g_main);
    SendMessageW(g_main, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(InGroup(kTypeLabelId)));
    const COLORREF text = GetTextColor(dc);
    ReleaseDC(g_main, dc);
    SetSysColors(2, elements, before);
    const double ratio = ContrastRatio(text, RGB(0, 0, 0));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", ratio);
    g_tally.Check("label text on a black face reads at 4.5:1 or better", ratio >= 4.5, ">= 4.50", shown);
}

void ClosedWithEsc() {
    g_tally.Family("closing");
    g_step = "the message loop to end after Esc closed the window";
    // What the accelerator for Esc sends.
    SendMessageW(g_main, WM_COMMAND, MAKEWPARAM(IDCANCEL, 1), 0);
    MSG message;
    int quit = -1;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    if (message.message == WM_QUIT) {
        quit = static_cast<int>(message.wParam);
    }
    g_tally.Check("Esc closes the window", "closed", IsWindow(g_main) ? "open" : "closed");
    g_tally.Check("the message loop ends with 0", "0", std::to_string(quit));
}

} // namespace

int main() {
    CreateBandColorTable();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    static MainWindow window;
    g_window = &window;
    CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
    if (!MainWindow::RegisterClasses(instance) ||
        !window.Create(instance, [](MainWindow&) { FillBandColorTable(); })) {
        std::puts("the window could not be made");
        return 1;
    }
    // The pointer rests in the screen's corner, away from the window and
    // from every pop-up the keys open: a pop-up that appears under the
    // pointer highlights the item there as the pointer's first move
    // reaches it, whatever the keys did before.
    SetCursorPos(0, 0);
    g_main = window.hwnd();
    g_windowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotingProc)));
    Pump();
    WindowAsDesigned();
    PlacesAt96Dpi();
    GuiFontsAre("at 96 DPI", MessageFontHeightAt(96), 15);
    ChoicesByMouseAndKeys();
    FourAndFiveBands();
    ScreenReaderNames();
    MovedToA144DpiMonitor();
    ReadableUnderADarkScheme();
    ClosedWithEsc();
    ReleaseBandColorTable();
    return g_tally.Finish();
}
