// SPDX-License-Identifier: GPL-3.0-or-later
// The floor that the Windows program's start-up is measured against: the
// plain Win32 window a programmer could write instead, with the same caption,
// outer size, place (centred) and kinds of controls with the same Chinese
// labels (a group box, three labels, two radio buttons, five coloured
// rectangles where the bands are, a multi-line result box, the common
// controls' hypertext view for the credits and a pop-up menu of the
// thirteen colours, made but not shown),
// all in the system's message font, but none of the program's own drawing,
// colour table or evaluation. It closes like the program (Esc or the close
// button). Cross-built by scripts/bench_startup_windows.sh.

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>

namespace {

const COLORREF kBandColours[5] = {RGB(128, 0, 0), RGB(255, 0, 0), RGB(255, 128, 0), RGB(0, 0, 0),
                                  RGB(0, 255, 0)};
HBRUSH bandBrushes[5];
HWND bands[5];
HFONT font;

HWND Child(HWND parent, const wchar_t* type, const wchar_t* text, DWORD style, int x, int y, int w,
           int h) {
    HWND child = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void CreateControls(HWND window) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font = CreateFontIndirectW(&metrics.lfMessageFont);

    Child(window, L"BUTTON", L"Tavrel", BS_GROUPBOX, 28, 16, 344, 288);
    Child(window, L"STATIC", L"点击选择电阻类型：", 0, 40, 31, 120, 24);
    Child(window, L"STATIC", L"点击选择电阻颜色：", 0, 40, 84, 120, 24);
    Child(window, L"STATIC", L"当前颜色的电阻值为：", 0, 40, 204, 120, 24);
    Child(window, L"BUTTON", L"四环", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 96, 57, 48, 24);
    HWND five = Child(window, L"BUTTON", L"五环", BS_AUTORADIOBUTTON, 186, 57, 56, 24);
    SendMessageW(five, BM_SETCHECK, BST_CHECKED, 0);
    for (int i = 0; i < 5; ++i) {
        bandBrushes[i] = CreateSolidBrush(kBandColours[i]);
        bands[i] = Child(window, L"STATIC", L"", 0, 28 + 39 + 35 + 40 * i, 16 + 100, 25, 70);
    }
    HWND result = Child(window, L"EDIT", L"", ES_MULTILINE | ES_READONLY | WS_BORDER, 66, 235, 256, 48);
    SendMessageW(result, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"223Ω±0.5%"));
    INITCOMMONCONTROLSEX link{sizeof link, ICC_LINK_CLASS};
    InitCommonControlsEx(&link);
    Child(window, WC_LINK,
          L"Tavrel 1.2 色环电阻计算器\n<a href=\"https://example.org/\">运行库许可证</a>", 0, 100,
          312, 220, 42);

    HMENU menu = CreatePopupMenu();
    int id = 1;
    for (const wchar_t* name : {L"棕色", L"红色", L"橙色", L"黄色", L"绿色", L"蓝色", L"紫色", L"灰色",
                                L"白色", L"黑色", L"金色", L"银色", L"无色*"}) {
        AppendMenuW(menu, MF_STRING, id++, name);
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(menu));
}

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        CreateControls(window);
        return 0;
    case WM_CTLCOLORSTATIC:
        for (int i = 0; i < 5; ++i) {
            if (reinterpret_cast<HWND>(lParam) == bands[i]) {
                return reinterpret_cast<LRESULT>(bandBrushes[i]);
            }
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = Proc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"BareWindow";
    RegisterClassExW(&type);

    const int width = 407;
    const int height = 387;
    HWND window = CreateWindowExW(
        WS_EX_CONTROLPARENT, L"BareWindow", L"Tavrelv1.2", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
        (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
        height, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            DestroyWindow(window);
            continue;
        }
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
