// SPDX-License-Identifier: GPL-3.0-or-later
// Answers questions about the running calculator window from another
// process, as a test under Wine asks them: places, styles, texts, checked
// states, the focus, the open pop-up menu and the colours on the screen.
// Every argument is one question; each answer is one or more lines on
// stdout that start with the question's name:
//
//   window                 outer L T W H / client L T W H / style ... /
//                          caption TEXT / dpi N
//   place:NAME             place NAME shown=1|0 parent L T W H screen L T W H
//   pixel:X,Y              pixel X Y R G B               (screen point)
//   at:NAME:X,Y            at NAME X Y R G B             (point in NAME)
//   runs:X0,Y0,X1,Y1       runs A B R G B, one line per run of one colour
//                          along a vertical or horizontal screen line
//   text:NAME              text NAME TEXT                (UTF-8)
//   checked:NAME           checked NAME 1|0
//   focus                  focus NAME (or the class of the focus window)
//   menu                   menu none / menu L T W H client L T W H items N
//   cursor                 cursor X Y
//   syscolor:N             syscolor N R G B
//   contrast:NAME[:X,Y,W,H]
//                          contrast NAME bg R G B fg R G B ratio Q strong N
//   inkrows:NAME           inkrows NAME rows TOP BOTTOM client HEIGHT: the first
//                          and last rows, in the main window's client area,
//                          that hold a pixel other than NAME's commonest
//                          colour; "rows none" without one
//   close                  close posted
//   menutext:TEXT          menutext height H ink D: TEXT in the system's menu
//                          font at the window's DPI, as high as the font
//                          measures it, and its first dark column when
//                          drawn from x = 0
//   ink:X,Y,W,H            ink X / ink none: the leftmost screen column in
//                          the rectangle that holds a dark pixel
//
// A question about a window that is not there answers "NAME missing" and
// the probe ends with status 2 after the other questions; a malformed
// question ends it with status 3.
//
// Controls are found from the main window (its class and caption) by
// their ids on their parents: bands in the body, the body and most
// controls in the group box, the group box and the credits in the window.

#include "control_ids.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace tavrel::win32;

int status = 0;

void Out(const std::string& line) {
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
              nullptr);
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

HWND MainWindow() { return FindWindowW(kMainWindowClass, L"Tavrelv1.2"); }

struct ControlPath {
    const char* name;
    int parentId; // 0: the main window itself
    int grandParentId;
    int id;
};

// Where each control hangs: main window → group box → body → bands.
const ControlPath kControls[] = {
    {"main", 0, 0, 0},
    {"group_box", 0, 0, kGroupBoxId},
    {"credits", 0, 0, kCreditsId},
    {"type_label", kGroupBoxId, 0, kTypeLabelId},
    {"colour_label", kGroupBoxId, 0, kColourLabelId},
    {"result_label", kGroupBoxId, 0, kResultLabelId},
    {"result_box", kGroupBoxId, 0, kResultBoxId},
    {"four_bands", kGroupBoxId, 0, kFourBandsId},
    {"five_bands", kGroupBoxId, 0, kFiveBandsId},
    {"body", kGroupBoxId, 0, kBodyId},
    {"lead_wire", kGroupBoxId, 0, kLeadWireId},
    {"band1", kBodyId, kGroupBoxId, kFirstBandId},
    {"band2", kBodyId, kGroupBoxId, kFirstBandId + 1},
    {"band3", kBodyId, kGroupBoxId, kFirstBandId + 2},
    {"band4", kBodyId, kGroupBoxId, kFirstBandId + 3},
    {"band5", kBodyId, kGroupBoxId, kFirstBandId + 4},
};

HWND FindControl(const std::string& name) {
    HWND main = MainWindow();
    if (!main) return nullptr;
    for (const auto& control : kControls) {
        if (name != control.name) continue;
        if (control.id == 0) return main;
        HWND parent = main;
        if (control.grandParentId) parent = GetDlgItem(parent, control.grandParentId);
        if (control.parentId && parent) parent = GetDlgItem(parent, control.parentId);
        return parent ? GetDlgItem(parent, control.id) : nullptr;
    }
    return nullptr;
}

std::string NameOf(HWND window) {
    if (!window) return "none";
    for (const auto& control : kControls)
        if (FindControl(control.name) == window) return control.name;
    wchar_t className[128] = {};
    GetClassNameW(window, className, 128);
    return "class:" + Utf8(className);
}

std::string Rect(const RECT& r) {
    return Format("%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

RECT ClientOnScreen(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The screen's pixels in a rectangle, copied at once (one GetPixel per
// point would ask the X server once per point).
struct Capture {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>((y - top) * width + (x - left))]; }
};

// A top-down 32-bit DIB section of width x height for a memory DC, whose
// pixels the program reads directly.
HBITMAP MakeDib(HDC memory, int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(memory, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Fills capture's pixels (its width x height) from such a section's bits.
void ReadDib(const void* bits, Capture& capture) {
    const auto* source = static_cast<const unsigned char*>(bits);
    capture.pixels.resize(static_cast<size_t>(capture.width) * static_cast<size_t>(capture.height));
    for (size_t i = 0; i < capture.pixels.size(); ++i)
        capture.pixels[i] = RGB(source[i * 4 + 2], source[i * 4 + 1], source[i * 4]);
}

Capture CaptureScreen(int left, int top, int width, int height) {
    Capture capture{left, top, width, height, {}};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = MakeDib(memory, width, height, &bits);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY | CAPTUREBLT);
    GdiFlush();
    ReadDib(bits, capture);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return capture;
}

std::string Colour(COLORREF c) { return Format("%d %d %d", GetRValue(c), GetGValue(c), GetBValue(c)); }

double Luminance(COLORREF c) {
    auto channel = [](int value) {
        double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

double ContrastRatio(COLORREF a, COLORREF b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        numbers.push_back(std::atoi(text.substr(start, end - start).c_str()));
        start = end + 1;
    }
    return numbers;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

bool Missing(HWND window, const std::string& question) {
    if (window) return false;
    Out(question + " missing");
    status = 2;
    return true;
}

void AskWindow() {
    HWND main = MainWindow();
    if (Missing(main, "window")) return;
    RECT outer{};
    GetWindowRect(main, &outer);
    Out("outer " + Rect(outer));
    Out("client " + Rect(ClientOnScreen(main)));
    LONG style = GetWindowLongW(main, GWL_STYLE);
    auto has = [style](LONG bits) { return (style & bits) == bits ? "yes" : "no"; };
    Out(Format("style caption=%s sysmenu=%s minimizebox=%s maximizebox=%s thickframe=%s visible=%s",
               has(WS_CAPTION), has(WS_SYSMENU), has(WS_MINIMIZEBOX), has(WS_MAXIMIZEBOX),
               has(WS_THICKFRAME), has(WS_VISIBLE)));
    wchar_t caption[256] = {};
    GetWindowTextW(main, caption, 256);
    Out("caption " + Utf8(caption));
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    Out(Format("dpi %u", getDpi ? getDpi(main) : 0u));
}

void AskPlace(const std::string& name) {
    HWND control = FindControl(name);
    if (Missing(control, "place " + name)) return;
    RECT screen{};
    GetWindowRect(control, &screen);
    RECT inParent = screen;
    HWND parent = GetParent(control);
    if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&inParent), 2);
    Out("place " + name + Format(" shown=%d", IsWindowVisible(control) ? 1 : 0) + " parent " +
        Rect(inParent) + " screen " + Rect(screen));
}

void AskPixel(int x, int y, const std::string& prefix) {
    Capture capture = CaptureScreen(x, y, 1, 1);
    Out(prefix + " " + Colour(capture.At(x, y)));
}

void AskRuns(int x0, int y0, int x1, int y1) {
    bool vertical = x0 == x1;
    int left = std::min(x0, x1), top = std::min(y0, y1);
    Capture capture = CaptureScreen(left, top, std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1);
    int length = vertical ? capture.height : capture.width;
    int start = 0;
    for (int i = 1; i <= length; ++i) {
        auto colourAt = [&](int k) { return vertical ? capture.At(left, top + k) : capture.At(left + k, top); };
        if (i == length || colourAt(i) != colourAt(start)) {
            int base = vertical ? top : left;
            Out(Format("runs %d %d ", base + start, base + i - 1) + Colour(colourAt(start)));
            start = i;
        }
    }
}

void AskText(const std::string& name) {
    HWND control = FindControl(name);
    if (Missing(control, "text " + name)) return;
    LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    Out("text " + name + " " + Utf8(text));
}

void AskChecked(const std::string& name) {
    HWND control = FindControl(name);
    if (Missing(control, "checked " + name)) return;
    Out("checked " + name + Format(" %d", SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0));
}

void AskFocus() {
    HWND main = MainWindow();
    if (Missing(main, "focus")) return;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
    Out("focus " + NameOf(info.hwndFocus));
}

// The shown pop-up menu: a top-level window of the class #32768. Its
// item count comes from the menu handle where the system answers it
// across processes; -1 where it does not.
void AskMenu() {
    HWND menu = nullptr;
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
         w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
        if (IsWindowVisible(w)) {
            menu = w;
            break;
        }
    }
    if (!menu) {
        Out("menu none");
        return;
    }
    RECT outer{};
    GetWindowRect(menu, &outer);
    auto handle = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
    int items = handle ? GetMenuItemCount(handle) : -1;
    Out("menu " + Rect(outer) + " client " + Rect(ClientOnScreen(menu)) + Format(" items %d", items));
}

// How well the text in a rectangle stands out: the background is the
// commonest colour, the text colour the one that differs most from it;
// `strong` counts the pixels at 4.5:1 or more against the background.
// The colour most pixels of a capture have: a control's background.
COLORREF CommonestColour(const Capture& capture) {
    std::map<COLORREF, int> counts;
    for (COLORREF c : capture.pixels) ++counts[c];
    COLORREF commonest = 0;
    int most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) most = count, commonest = colour;
    return commonest;
}

void AskContrast(const std::string& name, const std::vector<int>& part) {
    HWND control = FindControl(name);
    if (Missing(control, "contrast " + name)) return;
    RECT r{};
    GetWindowRect(control, &r);
    if (part.size() == 4) r = RECT{r.left + part[0], r.top + part[1], r.left + part[0] + part[2], r.top + part[1] + part[3]};
    Capture capture = CaptureScreen(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const COLORREF background = CommonestColour(capture);
    COLORREF foreground = background;
    double best = 1.0;
    int strong = 0;
    for (COLORREF c : capture.pixels) {
        double ratio = ContrastRatio(c, background);
        if (ratio >= 4.5) ++strong;
        if (ratio > best) best = ratio, foreground = c;
    }
    Out("contrast " + name + " bg " + Colour(background) + " fg " + Colour(foreground) +
        Format(" ratio %.2f strong %d", best, strong));
}

void AskInkRows(const std::string& name) {
    HWND control = FindControl(name);
    HWND main = MainWindow();
    if (Missing(control, "inkrows " + name) || Missing(main, "inkrows " + name)) return;
    RECT r{};
    GetWindowRect(control, &r);
    const RECT client = ClientOnScreen(main);
    Capture capture = CaptureScreen(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const COLORREF background = CommonestColour(capture);
    int top = -1, bottom = -1;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (capture.At(x, y) != background) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    const std::string rows =
        top < 0 ? std::string("none") : Format("%ld %ld", top - client.top, bottom - client.top);
    Out("inkrows " + name + " rows " + rows + Format(" client %ld", client.bottom - client.top));
}

// A pixel of text drawn dark on a light background: darker than mid-grey
// on average. The same test for the screen and for text drawn here.
bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128; }

int FirstDarkColumn(const Capture& capture) {
    for (int x = capture.left; x < capture.left + capture.width; ++x)
        for (int y = capture.top; y < capture.top + capture.height; ++y)
            if (Dark(capture.At(x, y))) return x;
    return -1;
}

void AskInk(const std::vector<int>& n) {
    int x = FirstDarkColumn(CaptureScreen(n[0], n[1], n[2], n[3]));
    Out(x < 0 ? std::string("ink none") : Format("ink %d", x));
}

// The system's menu font at the main window's DPI, as a program asks for
// it; its height for TEXT and where the text's ink starts when it is drawn
// black on white from x = 0, as a menu item draws it.
void AskMenuText(const std::wstring& text) {
    HWND main = MainWindow();
    if (Missing(main, "menutext")) return;
    using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    auto forDpi = reinterpret_cast<ForDpiFn>(reinterpret_cast<void*>(GetProcAddress(user, "SystemParametersInfoForDpi")));
    auto getDpi = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!forDpi || !getDpi || !forDpi(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0, getDpi(main))) {
        Out("menutext missing");
        status = 2;
        return;
    }
    HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(memory, font);
    SIZE size{};
    GetTextExtentPoint32W(memory, text.c_str(), static_cast<int>(text.size()), &size);
    const int width = size.cx + 64, height = size.cy + 16;
    void* bits = nullptr;
    HBITMAP bitmap = MakeDib(memory, width, height, &bits);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0, 0, 0));
    DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &all, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    Capture drawn{0, 0, width, height, {}};
    ReadDib(bits, drawn);
    SelectObject(memory, oldBitmap);
    SelectObject(memory, oldFont);
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    Out(Format("menutext height %ld ink %d", size.cy, FirstDarkColumn(drawn)));
}

bool Ask(const std::string& question) {
    std::vector<std::string> parts = Split(question, ':');
    const std::string& what = parts[0];
    if (what == "window" && parts.size() == 1) {
        AskWindow();
    } else if (what == "place" && parts.size() == 2) {
        AskPlace(parts[1]);
    } else if (what == "pixel" && parts.size() == 2) {
        auto n = Numbers(parts[1]);
        if (n.size() != 2) return false;
        AskPixel(n[0], n[1], Format("pixel %d %d", n[0], n[1]));
    } else if (what == "at" && parts.size() == 3) {
        auto n = Numbers(parts[2]);
        HWND control = FindControl(parts[1]);
        if (n.size() != 2) return false;
        if (Missing(control, "at " + parts[1])) return true;
        RECT r{};
        GetWindowRect(control, &r);
        AskPixel(r.left + n[0], r.top + n[1], "at " + parts[1] + Format(" %d %d", n[0], n[1]));
    } else if (what == "runs" && parts.size() == 2) {
        auto n = Numbers(parts[1]);
        if (n.size() != 4 || (n[0] != n[2] && n[1] != n[3])) return false;
        AskRuns(n[0], n[1], n[2], n[3]);
    } else if (what == "text" && parts.size() == 2) {
        AskText(parts[1]);
    } else if (what == "checked" && parts.size() == 2) {
        AskChecked(parts[1]);
    } else if (what == "focus" && parts.size() == 1) {
        AskFocus();
    } else if (what == "menu" && parts.size() == 1) {
        AskMenu();
    } else if (what == "cursor" && parts.size() == 1) {
        POINT p{};
        GetCursorPos(&p);
        Out(Format("cursor %ld %ld", p.x, p.y));
    } else if (what == "syscolor" && parts.size() == 2) {
        int index = std::atoi(parts[1].c_str());
        Out(Format("syscolor %d ", index) + Colour(GetSysColor(index)));
    } else if (what == "contrast" && (parts.size() == 2 || parts.size() == 3)) {
        std::vector<int> part = parts.size() == 3 ? Numbers(parts[2]) : std::vector<int>{};
        if (parts.size() == 3 && part.size() != 4) return false;
        AskContrast(parts[1], part);
    } else if (what == "ink" && parts.size() == 2) {
        auto n = Numbers(parts[1]);
        if (n.size() != 4 || n[2] <= 0 || n[3] <= 0) return false;
        AskInk(n);
    } else if (what == "menutext" && parts.size() == 2) {
        int size = MultiByteToWideChar(CP_UTF8, 0, parts[1].data(), static_cast<int>(parts[1].size()), nullptr, 0);
        std::wstring text(static_cast<size_t>(size), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, parts[1].data(), static_cast<int>(parts[1].size()), text.data(), size);
        AskMenuText(text);
    } else if (what == "inkrows" && parts.size() == 2) {
        AskInkRows(parts[1]);
    } else if (what == "close" && parts.size() == 1) {
        HWND main = MainWindow();
        if (Missing(main, "close")) return true;
        PostMessageW(main, WM_CLOSE, 0, 0);
        Out("close posted");
    } else {
        return false;
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Screen coordinates in real pixels, whatever the DPI.
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    auto setContext = reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (setContext) setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))); // per monitor, v2
    for (int i = 1; i < argc; ++i) {
        std::string question = Utf8(argv[i]);
        if (!Ask(question)) {
            Out("bad question: " + question);
            return 3;
        }
    }
    return status;
}
