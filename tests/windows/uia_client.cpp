// Asks a top-level window, found by its title, for its UI Automation element, as a UI
// Automation client's first request does (WM_GETOBJECT with UiaRootObjectId):
//
//   uia_client.exe TITLE
//
// Exits with 1 when no window has that title or the window does not answer within 10 s.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: uia_client.exe TITLE\n", stderr);
    return 2;
  }
  // UiaRootObjectId, from uiautomationcoreapi.h, which C++ cannot include.
  constexpr LPARAM kUiaRootObjectId = -25;
  const HWND window = FindWindowW(nullptr, argv[1]);
  DWORD_PTR answer = 0;
  if (window == nullptr || !SendMessageTimeoutW(window, WM_GETOBJECT, 0, kUiaRootObjectId,
                                                SMTO_ABORTIFHUNG, 10000, &answer)) {
    std::fputs("no such window, or no answer\n", stderr);
    return 1;
  }
  return 0;
}
