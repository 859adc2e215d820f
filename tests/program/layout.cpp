// The layout check of the driver: overlapping controls, texts cut by their controls, number fields too
// narrow for their range, measured in the fonts the program draws them in.
#include "layout.h"
#include <commctrl.h>
#include "fontprobe.h"

namespace {

// Asks the program which font its windows draw their text in: the probe hooked on its interface thread
// answers in shared memory.
class FontProbe {
public:
  explicit FontProbe(DWORD thread)
  {
    memory_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(FONTPROBEANSWER), FONTPROBE_MEMORY);
    if (memory_) answer_ = (FONTPROBEANSWER *)MapViewOfFile(memory_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof *answer_);
    module_ = LoadLibraryA((ProgramFolder() + "fontprobe.dll").c_str());
    HOOKPROC hook = module_ ? (HOOKPROC)GetProcAddress(module_, "FontProbeHook") : nullptr;
    if (hook && thread) hook_ = SetWindowsHookExA(WH_CALLWNDPROC, hook, module_, thread);
  }
  ~FontProbe()
  {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (module_) FreeLibrary(module_);
    if (answer_) UnmapViewOfFile(answer_);
    if (memory_) CloseHandle(memory_);
  }
  FontProbe(const FontProbe &) = delete;
  FontProbe &operator=(const FontProbe &) = delete;

  bool Ready() const { return hook_ && answer_; }

  // The font the window draws in; false when the program did not tell.
  bool FontOf(HWND window, LOGFONTA *font) const
  {
    static const UINT ask = RegisterWindowMessageA(FONTPROBE_MESSAGE);
    if (!Ready()) return false;
    ZeroMemory(answer_, sizeof *answer_);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, ask, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) return false;
    if (answer_->Window != window || !answer_->Known) return false;
    *font = answer_->Font;
    return true;
  }

private:
  HANDLE memory_ = nullptr;
  FONTPROBEANSWER *answer_ = nullptr;
  HMODULE module_ = nullptr;
  HHOOK hook_ = nullptr;
};

// Text measured in a font of the program, made again in this process from its description.
class Measure {
public:
  explicit Measure(const LOGFONTA &font) : dc_(CreateCompatibleDC(nullptr)), font_(CreateFontIndirectA(&font))
  {
    old_ = SelectObject(dc_, font_);
    GetTextMetricsA(dc_, &metrics_);
  }
  ~Measure()
  {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  Measure(const Measure &) = delete;
  Measure &operator=(const Measure &) = delete;

  // The size of the text on one line (format: DT_NOPREFIX or 0, which takes an ampersand as a prefix).
  SIZE Line(const std::string &text, UINT format) const
  {
    RECT r = {0, 0, 0, 0};
    DrawTextA(dc_, text.c_str(), (int)text.size(), &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | format);
    return {r.right, r.bottom};
  }
  // The size of the text wrapped at word ends within a width.
  SIZE Wrapped(const std::string &text, int width, UINT format) const
  {
    RECT r = {0, 0, width, 0};
    DrawTextA(dc_, text.c_str(), (int)text.size(), &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | format);
    return {r.right, r.bottom};
  }
  // The last line's descent may be cut: every line is shown down to its base line.
  int Descent() const { return metrics_.tmDescent; }

private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
  TEXTMETRICA metrics_ = {};
};

// What the check must know of a control.
enum KIND {
  KIND_OTHER, KIND_FRAME, KIND_PAGE, KIND_UPDOWN, KIND_NUMBERFIELD, KIND_WRAPPEDLABEL, KIND_LINELABEL,
  KIND_PUSHBUTTON, KIND_CHECK, KIND_GROUPBOX, KIND_LIST
};

struct CONTROL {
  HWND Window;
  KIND Kind;
  RECT Rect; // in the client coordinates of the window checked
  std::string Name;
};

bool IsClass(HWND window, const char *cls) { return lstrcmpiA(ClassOf(window).c_str(), cls) == 0; }

KIND KindOf(HWND control)
{
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  if (IsClass(control, "Static")) {
    switch (style & SS_TYPEMASK) {
    case SS_LEFT: case SS_CENTER: case SS_RIGHT: return KIND_WRAPPEDLABEL;
    case SS_SIMPLE: case SS_LEFTNOWORDWRAP: return KIND_LINELABEL;
    case SS_BLACKRECT: case SS_GRAYRECT: case SS_WHITERECT: case SS_BLACKFRAME: case SS_GRAYFRAME:
    case SS_WHITEFRAME: case SS_ETCHEDFRAME: return KIND_FRAME;
    default: return KIND_OTHER;
    }
  }
  if (IsClass(control, "Button")) {
    if (style & (BS_BITMAP | BS_ICON)) return KIND_OTHER;
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: return KIND_PUSHBUTTON;
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return KIND_CHECK;
    case BS_GROUPBOX: return KIND_GROUPBOX;
    default: return KIND_OTHER;
    }
  }
  if (IsClass(control, UPDOWN_CLASSA)) return KIND_UPDOWN;
  if (IsClass(control, WC_TABCONTROLA)) return KIND_FRAME;
  if (IsClass(control, DialogClass)) return KIND_PAGE;
  // A list of the program's own choices; a sorted list holds names found on the machine or in files (faces,
  // groups), which no layout can be sure to hold.
  if (IsClass(control, "ComboBox") && !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE | CBS_SORT)) &&
      ((style & 3) == CBS_DROPDOWNLIST || (style & 3) == CBS_DROPDOWN))
    return KIND_LIST;
  return KIND_OTHER;
}

std::string Place(const RECT &r)
{
  return " at " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

std::string NameOf(HWND control)
{
  std::string text = WindowText(control);
  return (text.empty() ? ClassOf(control) : "\"" + text + "\"") + " (" + std::to_string(GetDlgCtrlID(control)) + ")";
}

bool Holds(const RECT &outer, const RECT &inner)
{
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// The number field an up-down control steps: its buddy, else the edit box of its id less 10000.
HWND NumberFieldOf(HWND updown)
{
  HWND field = (HWND)Ask(updown, UDM_GETBUDDY, 0, 0, 0);
  const int id = GetDlgCtrlID(updown);
  if (!field && id > 10000) field = GetDlgItem(GetParent(updown), id - 10000);
  return field && IsClass(field, "Edit") ? field : nullptr;
}

// Two overlapping controls that may overlap: a frame around the other, an up-down and its field.
bool MayOverlap(const CONTROL &a, const CONTROL &b)
{
  for (const CONTROL *x : {&a, &b}) {
    const CONTROL *y = x == &a ? &b : &a;
    if ((x->Kind == KIND_FRAME || x->Kind == KIND_GROUPBOX || (x->Kind == KIND_PAGE && y->Kind == KIND_FRAME)) &&
        Holds(x->Kind == KIND_PAGE ? y->Rect : x->Rect, x->Kind == KIND_PAGE ? x->Rect : y->Rect))
      return true;
    if (x->Kind == KIND_UPDOWN && NumberFieldOf(x->Window) == y->Window) return true;
  }
  return false;
}

std::string WithThousands(int value)
{
  std::string digits = std::to_string(value < 0 ? -(long long)value : value), grouped;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return (value < 0 ? "-" : "") + grouped;
}

// The faults of one control's texts, measured in its font.
std::string TextFaults(const CONTROL &c, const FontProbe &probe)
{
  if (c.Kind == KIND_OTHER || c.Kind == KIND_FRAME || c.Kind == KIND_PAGE || c.Kind == KIND_UPDOWN) return "";
  LOGFONTA font;
  if (!probe.FontOf(c.Window, &font)) return c.Name + ": its font is not known\n";
  const Measure m(font);
  const SIZE place = ClientSize(c.Window);
  const LONG style = GetWindowLongA(c.Window, GWL_STYLE);
  const std::string text = WindowText(c.Window);
  const int check = GetSystemMetrics(SM_CXMENUCHECK) + 6, edges = 2 * GetSystemMetrics(SM_CXEDGE) + 2;
  auto cut = [&](const std::string &what) { return c.Name + ": " + what + "\n"; };
  switch (c.Kind) {
  case KIND_WRAPPEDLABEL: {
    if (text.empty()) return "";
    const SIZE s = m.Wrapped(text, place.cx, style & SS_NOPREFIX ? DT_NOPREFIX : 0);
    if (s.cx > place.cx || s.cy - m.Descent() > place.cy)
      return cut("its text needs " + std::to_string(s.cx) + " x " + std::to_string(s.cy) + " pixels, it has " +
                 std::to_string(place.cx) + " x " + std::to_string(place.cy));
    return "";
  }
  case KIND_LINELABEL: case KIND_PUSHBUTTON: case KIND_CHECK: case KIND_GROUPBOX: {
    if (text.empty()) return "";
    const bool wraps = c.Kind != KIND_LINELABEL && c.Kind != KIND_GROUPBOX && (style & BS_MULTILINE);
    const int extra = c.Kind == KIND_CHECK ? check : c.Kind == KIND_PUSHBUTTON ? edges : c.Kind == KIND_GROUPBOX ? 2 * edges : 0;
    const UINT format = c.Kind == KIND_LINELABEL && (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    const SIZE s = wraps ? m.Wrapped(text, place.cx - extra, format) : m.Line(text, format);
    if (s.cx + extra > place.cx || (wraps && s.cy - m.Descent() > place.cy))
      return cut("its text needs " + std::to_string(s.cx + extra) + " pixels, it has " + std::to_string(place.cx));
    return "";
  }
  case KIND_LIST: {
    // The field shows the chosen item beside the list's button.
    const int room = place.cx - GetSystemMetrics(SM_CXVSCROLL) - edges;
    std::string faults;
    const LRESULT count = Ask(c.Window, CB_GETCOUNT, 0, 0, 0);
    for (int i = 0; i < count; i++) {
      const std::string item = ComboItemText(c.Window, i);
      const SIZE s = m.Line(item, DT_NOPREFIX);
      if (s.cx > room) faults += cut("its item \"" + item + "\" needs " + std::to_string(s.cx) + " pixels, it has " + std::to_string(room));
    }
    return faults;
  }
  case KIND_NUMBERFIELD: {
    // The field of an up-down: its widest value as the up-down writes it.
    HWND updown = nullptr;
    for (HWND sibling : ChildWindows(GetParent(c.Window), UPDOWN_CLASSA))
      if (NumberFieldOf(sibling) == c.Window) updown = sibling;
    if (!updown) return "";
    const LRESULT range = Ask(updown, UDM_GETRANGE, 0, 0, 0);
    const int values[] = {(short)HIWORD(range), (short)LOWORD(range)};
    // Only an up-down that writes its field writes thousands separators into it.
    const LONG updownStyle = GetWindowLongA(updown, GWL_STYLE);
    const bool thousands = (updownStyle & UDS_SETBUDDYINT) && !(updownStyle & UDS_NOTHOUSANDS);
    const LRESULT margins = Ask(c.Window, EM_GETMARGINS, 0, 0, 0);
    const int room = place.cx - LOWORD(margins) - HIWORD(margins);
    for (int v : values) {
      const std::string shown = thousands ? WithThousands(v) : std::to_string(v);
      const SIZE s = m.Line(shown, DT_NOPREFIX);
      if (s.cx > room) return cut("its value " + shown + " needs " + std::to_string(s.cx) + " pixels, it has " + std::to_string(room));
    }
    return "";
  }
  default: return "";
  }
}

std::string Faults(const FontProbe &probe, HWND window, const std::string &where)
{
  const SIZE client = ClientSize(window);
  const RECT inside = {0, 0, client.cx, client.cy};
  std::vector<CONTROL> controls;
  for (HWND child : ChildWindows(window, nullptr)) {
    // A control parked wholly outside the window is not seen.
    RECT seen;
    CONTROL c = {child, KindOf(child), RectInParent(child), where + NameOf(child)};
    if (!IsWindowVisible(child) || !IntersectRect(&seen, &c.Rect, &inside)) continue;
    if (c.Kind == KIND_OTHER && IsClass(child, "Edit")) {
      for (HWND updown : ChildWindows(window, UPDOWN_CLASSA))
        if (NumberFieldOf(updown) == child) c.Kind = KIND_NUMBERFIELD;
    }
    controls.push_back(c);
  }
  std::string faults;
  for (size_t i = 0; i < controls.size(); i++) {
    const CONTROL &c = controls[i];
    if (!Holds(inside, c.Rect))
      faults += c.Name + Place(c.Rect) + " reaches past the window's edge" + Place(inside) + "\n";
    for (size_t j = i + 1; j < controls.size(); j++) {
      RECT common;
      if (IntersectRect(&common, &c.Rect, &controls[j].Rect) && !MayOverlap(c, controls[j]))
        faults += c.Name + Place(c.Rect) + " overlaps " + controls[j].Name + Place(controls[j].Rect) + "\n";
    }
    faults += TextFaults(c, probe);
    if (c.Kind == KIND_PAGE) faults += Faults(probe, c.Window, where + NameOf(c.Window) + ": ");
  }
  return faults;
}

} // namespace

std::string LayoutFaults(HWND window)
{
  const FontProbe probe(GetWindowThreadProcessId(window, nullptr));
  if (!probe.Ready()) return "the font probe could not be hooked into the program\n";
  return Faults(probe, window, "");
}
