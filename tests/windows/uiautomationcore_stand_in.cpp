// A stand-in for Windows' UI Automation core (uiautomationcore.dll), for the speech test under
// Wine: it exports what Qt looks up in the real one, says that a client listens, and writes what
// the program raises to the file named by the environment variable UIA_STAND_IN_LOG, one line
// each, in UTF-8, fields separated by tabs:
//
//   root NAME                     the window's element, handed to a client's WM_GETOBJECT
//   notification TEXT NAME        UiaRaiseNotificationEvent, on the element named NAME
//   event ID NAME                 UiaRaiseAutomationEvent (20005: focus, 20016: window opened)
//   property ID                   UiaRaiseAutomationPropertyChangedEvent
//
// NAME is the element's UI Automation name, which a screen reader speaks for it. Nothing is
// written while the variable is unset.
#include <windows.h>
// After windows.h, which it needs.
#include <uiautomationcore.h>

#include <string>

namespace {

constexpr PROPERTYID kNameProperty = 30005;

// The file named by UIA_STAND_IN_LOG, opened for appending on first use.
HANDLE Log() {
  static const HANDLE log = [] {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"UIA_STAND_IN_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return INVALID_HANDLE_VALUE;
    return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }();
  return log;
}

std::string Utf8(const wchar_t* text) {
  if (!text || !*text) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.resize(size - 1);
  return utf8;
}

std::string NameOf(IRawElementProviderSimple* element) {
  VARIANT name;
  VariantInit(&name);
  if (!element || FAILED(element->GetPropertyValue(kNameProperty, &name))) return "?";
  std::string utf8 = name.vt == VT_BSTR ? Utf8(name.bstrVal) : std::string();
  VariantClear(&name);
  return utf8;
}

void Write(const std::string& line) {
  const HANDLE log = Log();
  if (log == INVALID_HANDLE_VALUE) return;
  const std::string whole = line + "\n";
  DWORD written = 0;
  WriteFile(log, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr);
}

}  // namespace

// Exported undecorated through uiautomationcore_stand_in.def.
extern "C" {

BOOL WINAPI UiaClientsAreListening() {
  return TRUE;
}

LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM, IRawElementProviderSimple* root) {
  Write("root\t" + NameOf(root));
  return 0;
}

HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** provider) {
  if (provider) *provider = nullptr;
  return E_NOTIMPL;
}

HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* element, EVENTID id) {
  Write("event\t" + std::to_string(id) + "\t" + NameOf(element));
  return S_OK;
}

HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple*, PROPERTYID id,
                                                      VARIANT, VARIANT) {
  Write("property\t" + std::to_string(id));
  return S_OK;
}

// kind and processing are NotificationKind and NotificationProcessing.
HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple* element, int, int, BSTR text,
                                         BSTR) {
  Write("notification\t" + Utf8(text) + "\t" + NameOf(element));
  return S_OK;
}

}  // extern "C"
