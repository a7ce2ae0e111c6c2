// control_probe_hook.dll: the part of control_probe that runs inside the probed program (a
// message hook loads it there), where the controls' fonts can be used. It writes the window's
// client area and, for every child control, its rectangle, its parent's client area, its text
// and the size that text takes in the control's own font, and the rows of list views, as JSON;
// and the program's use of handles, GDI and USER objects and memory, for the soak runs.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "player/win32/tools/control_probe_request.h"

namespace {

using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiProc = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <typename Proc>
Proc User32Function(const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT DpiOf(HWND window) {
  if (auto forWindow = User32Function<GetDpiForWindowProc>("GetDpiForWindow")) return forWindow(window);
  HDC screen = GetDC(nullptr);
  const UINT dpi = UINT(GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  return dpi;
}

std::string Json(const std::wstring& text) {
  std::string out = "\"";
  for (wchar_t c : text) {
    if (c == L'"' || c == L'\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", unsigned(c));
      out += escaped;
    }
  }
  return out + "\"";
}

std::string Json(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof(text), "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right, r.bottom);
  return text;
}

std::wstring TextOf(HWND window) {
  std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, int(sizeof(name) / sizeof(name[0])));
  return name;
}

// A window's client area in the client coordinates of `top`.
RECT ClientIn(HWND window, HWND top) {
  RECT client = {};
  GetClientRect(window, &client);
  MapWindowPoints(window, top, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

RECT WindowIn(HWND window, HWND top) {
  RECT bounds = {};
  GetWindowRect(window, &bounds);
  MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

// The size `text` takes in the font `control` draws with: on one line, or wrapped at `wrapWidth`.
SIZE Measure(HWND control, const std::wstring& text, bool mnemonics, int wrapWidth, bool breaksWords) {
  HDC dc = GetDC(control);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ previous = SelectObject(dc, font != nullptr ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
  RECT bounds = {0, 0, wrapWidth, 0};
  const UINT format = DT_CALCRECT | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE) | (mnemonics ? 0 : DT_NOPREFIX) |
                      (breaksWords ? DT_EDITCONTROL : 0);
  DrawTextW(dc, text.c_str(), -1, &bounds, format);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

struct Report {
  HWND Top;
  FILE* Out;
  bool First = true;

  void Entry(HWND window, HWND parent, const std::wstring& className, int id, const std::wstring& text, LONG style,
             bool visible, const RECT& rect, const RECT& parentClient, SIZE textSize) {
    std::fprintf(Out, "%s\n  {\"class\": %s, \"id\": %d, \"text\": %s, \"style\": %ld, \"visible\": %s, "
                      "\"hwnd\": %lu, \"parent\": %lu, \"parentClass\": %s, \"rect\": %s, \"parentClient\": %s, \"textSize\": [%ld, %ld]}",
                 First ? "" : ",", Json(className).c_str(), id, Json(text).c_str(), style, visible ? "true" : "false",
                 static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)),
                 static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(parent)), Json(ClassOf(parent)).c_str(),
                 Json(rect).c_str(),
                 Json(parentClient).c_str(), textSize.cx, textSize.cy);
    First = false;
  }

  void Control(HWND control) {
    const std::wstring className = ClassOf(control);
    const std::wstring text = TextOf(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    HWND parent = GetParent(control);
    const RECT parentClient = ClientIn(parent, Top);
    SIZE size = {0, 0};
    if (!text.empty()) {
      // A static without SS_NOPREFIX and a button take '&' as a mnemonic; a plain static
      // (SS_LEFT) wraps its text at its width, and with SS_EDITCONTROL breaks a word too long
      // for a line.
      const bool isStatic = _wcsicmp(className.c_str(), L"Static") == 0;
      const bool mnemonics = !isStatic || (style & SS_NOPREFIX) == 0;
      const bool wraps = isStatic && (style & SS_TYPEMASK) == SS_LEFT;
      RECT client = {};
      GetClientRect(control, &client);
      size = Measure(control, text, mnemonics, wraps ? client.right : 0, wraps && (style & SS_EDITCONTROL) != 0);
    }
    Entry(control, parent, className, GetDlgCtrlID(control), text, style, IsWindowVisible(control) != FALSE,
          WindowIn(control, Top), parentClient, size);
    if (_wcsicmp(className.c_str(), WC_TABCONTROLW) == 0) TabItems(control);
    if (_wcsicmp(className.c_str(), WC_LISTVIEWW) == 0) ListItems(control);
  }

  // The rows of a list view: each column's text, the image, the check box, the selection and
  // where the icon lies. These entries carry no control rectangle: they are the list's
  // content, not controls.
  void ListItems(HWND list) {
    const int columns = std::max(1, int(SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)),
                                                     HDM_GETITEMCOUNT, 0, 0)));
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
      std::string cells;
      for (int column = 0; column < columns; ++column) {
        wchar_t text[1024] = {};
        LVITEMW item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = int(sizeof(text) / sizeof(text[0]));
        SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&item));
        cells += (column == 0 ? "" : ", ") + Json(text);
      }
      LVITEMW item = {};
      item.mask = LVIF_IMAGE | LVIF_STATE;
      item.iItem = row;
      item.stateMask = LVIS_SELECTED | LVIS_STATEIMAGEMASK;
      SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      // Where the row's icon is, for a pointer to take it: in the top window's client coordinates.
      RECT icon = {};
      icon.left = LVIR_ICON;
      SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&icon));
      MapWindowPoints(list, Top, reinterpret_cast<POINT*>(&icon), 2);
      std::fprintf(Out, ",\n  {\"class\": \"ListItem\", \"parentClass\": %s, \"list\": %d, \"row\": %d, \"cells\": [%s], "
                        "\"image\": %d, \"checked\": %s, \"selected\": %s, \"iconRect\": %s}",
                   Json(ClassOf(list)).c_str(), GetDlgCtrlID(list), row, cells.c_str(), item.iImage,
                   (item.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? "true" : "false",
                   (item.state & LVIS_SELECTED) != 0 ? "true" : "false", Json(icon).c_str());
    }
  }

  // The tabs of a tab control, each with its caption measured in the control's font.
  void TabItems(HWND tabs) {
    const int count = int(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
      wchar_t caption[128] = {};
      TCITEMW item = {};
      item.mask = TCIF_TEXT;
      item.pszText = caption;
      item.cchTextMax = int(sizeof(caption) / sizeof(caption[0]));
      SendMessageW(tabs, TCM_GETITEMW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
      RECT rect = {};
      SendMessageW(tabs, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect));
      MapWindowPoints(tabs, Top, reinterpret_cast<POINT*>(&rect), 2);
      Entry(tabs, tabs, L"TabItem", index, caption, 0, IsWindowVisible(tabs) != FALSE, rect, ClientIn(tabs, Top),
            Measure(tabs, caption, true, 0, false));
    }
  }
};

BOOL CALLBACK EachControl(HWND control, LPARAM report) {
  reinterpret_cast<Report*>(report)->Control(control);
  return TRUE;
}

// What the system would suggest on a move to a monitor of `dpi`: the same client area scaled,
// in the frame of that DPI, at the same top-left corner.
RECT SuggestedRect(HWND window, UINT dpi) {
  RECT bounds = {};
  GetWindowRect(window, &bounds);
  RECT client = {};
  GetClientRect(window, &client);
  const UINT old = DpiOf(window);
  RECT frame = {0, 0, MulDiv(client.right, int(dpi), int(old)), MulDiv(client.bottom, int(dpi), int(old))};
  const DWORD style = DWORD(GetWindowLongW(window, GWL_STYLE));
  const DWORD exStyle = DWORD(GetWindowLongW(window, GWL_EXSTYLE));
  auto forDpi = User32Function<AdjustWindowRectExForDpiProc>("AdjustWindowRectExForDpi");
  if (forDpi == nullptr || !forDpi(&frame, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return RECT{bounds.left, bounds.top, bounds.left + frame.right - frame.left, bounds.top + frame.bottom - frame.top};
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  ++*reinterpret_cast<unsigned long*>(count);
  EnumChildWindows(window, &CountWindow, count);
  return TRUE;
}

// Every window of this program: its top-level windows and their descendants.
BOOL CALLBACK CountOwnWindows(HWND window, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) CountWindow(window, count);
  return TRUE;
}

// Wine answers GetGuiResources with 0. There GDI objects are counted as the live entries of the
// program's own handle table (a handle's index alone, in its low word, names its entry), and
// USER objects as the program's windows.
unsigned long GdiObjects() {
  if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return counted;
  unsigned long live = 0;
  for (ULONG_PTR index = 1; index < 0x10000; ++index) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
  }
  return live;
}

unsigned long UserObjects() {
  if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) return counted;
  unsigned long windows = 0;
  EnumWindows(&CountOwnWindows, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Wine answers GetProcessHandleCount with 0; there the handles are counted one by one (kernel
// handles are multiples of 4).
unsigned long KernelHandles() {
  DWORD counted = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted != 0) return counted;
  unsigned long open = 0;
  for (ULONG_PTR value = 4; value < 0x40000; value += 4) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
  }
  return open;
}

std::string Resources() {
  PROCESS_MEMORY_COUNTERS_EX memory = {};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
  char text[256];
  std::snprintf(text, sizeof(text),
                "{\"handles\": %lu, \"gdi\": %lu, \"user\": %lu, \"workingSet\": %llu, \"committed\": %llu}",
                KernelHandles(), GdiObjects(), UserObjects(), static_cast<unsigned long long>(memory.WorkingSetSize),
                static_cast<unsigned long long>(memory.PagefileUsage));
  return text;
}

void Serve(probe::Request& request) {
  HWND top = request.Window;
  UINT dpi = DpiOf(top);
  if (request.NewDpi != 0) {
    RECT suggested = SuggestedRect(top, request.NewDpi);
    SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(request.NewDpi, request.NewDpi), reinterpret_cast<LPARAM>(&suggested));
    dpi = request.NewDpi;
  }
  FILE* out = _wfopen(request.Report, L"w");
  if (out == nullptr) return;
  RECT client = {};
  GetClientRect(top, &client);
  POINT origin = {0, 0};  // of the client area on the screen
  ClientToScreen(top, &origin);
  std::fprintf(out, "{\"title\": %s, \"dpi\": %u, \"client\": %s, \"clientOrigin\": [%ld, %ld], \"resources\": %s, "
                    "\"controls\": [",
               Json(TextOf(top)).c_str(), dpi, Json(client).c_str(), origin.x, origin.y, Resources().c_str());
  Report report{top, out};
  EnumChildWindows(top, &EachControl, reinterpret_cast<LPARAM>(&report));
  std::fprintf(out, "\n]}\n");
  std::fclose(out);
}

}  // namespace

// WH_GETMESSAGE hook: serves the pending request once, on the probed window's thread.
extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, probe::kRequestMapping);
    auto* request = mapping != nullptr
                        ? static_cast<probe::Request*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(probe::Request)))
                        : nullptr;
    if (request != nullptr && InterlockedExchange(&request->Taken, 1) == 0) {
      Serve(*request);
      if (HANDLE done = OpenEventW(EVENT_MODIFY_STATE, FALSE, probe::kDoneEvent)) {
        SetEvent(done);
        CloseHandle(done);
      }
    }
    if (request != nullptr) UnmapViewOfFile(request);
    if (mapping != nullptr) CloseHandle(mapping);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
