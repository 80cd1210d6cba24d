// A console program run under Wine beside the program under test: it finds a
// top-level window by its exact title and prints what Windows itself knows of
// it, so that the tests judge the controls by their class, text, state and
// place instead of by pixels.
//
//   window-reader.exe [--ends N] TITLE
//
// Output, UTF-8, one record a line, fields separated by tabs:
//   window  TITLE  WIDTH  HEIGHT  ACTIVE(0/1)  X  Y    (X, Y: on the screen)
//   system  DPI  FIELD_COLOUR                (RRGGBB: the inside of a text field)
//   control CLASS  TEXT  ENABLED(0/1)  FOCUSED(0/1)  X  Y  WIDTH  HEIGHT
//           TEXT_WIDTH  TEXT_HEIGHT
//   item    TEXT                      (the entries of the combo box just above)
//   selected INDEX                    (its selection, -1 for none)
//   selection START END               (the characters [START, END) selected in
//                                      the edit control just above, if any)
//   tail    TEXT                      (with --ends, for a text of more than 2N
//   length  CHARACTERS                 characters: TEXT above is its first N,
//                                      this its last N, and its length)
//   label   TEXT                      (a label of a dialog the window owns)
// Controls are the window's direct children in creation (tab) order; X and Y
// are relative to the window's top-left corner. TEXT_WIDTH and TEXT_HEIGHT
// are the size of the text in one line of the system's message font at the
// system's DPI, which the toolkit gives its controls: a control's own font
// cannot be asked for from another process. For a multi-line edit control
// TEXT_WIDTH is its first line as the control lays it out, in its own font,
// from the left of its first character to the left of its last (the
// positions come through its messages). A multi-line edit control keeps
// each line end as CR LF and counts it as two positions; its text is listed
// with one LF a line end, as the toolkit's other ports show it, and every
// position in characters of that text. Exit status 1 when no window has the
// title.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace
{
std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size,
                        nullptr, nullptr);
    return bytes;
}

// Tabs and line ends inside a text would break the record, so they are escaped.
std::string Field(const std::wstring& text)
{
    std::string escaped;
    for (char c : Utf8(text))
    {
        if (c == '\t')
            escaped += "\\t";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\\')
            escaped += "\\\\";
        else
            escaped += c;
    }
    return escaped;
}

// WM_GETTEXT, which Windows carries across processes (a status bar answers
// with the text of its first field).
std::wstring TextOf(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, text.size(), (LPARAM)&text[0]);
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// The message font of the system at its DPI.
HFONT MessageFont(UINT dpi)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        return nullptr;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

SIZE TextExtent(HDC dc, const std::wstring& text)
{
    SIZE size = {};
    if (!text.empty())
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

// A multi-line edit's first line as the control lays it out, in its own
// font: from the left of its first character to the left of its last one.
// The positions come through messages, which Windows carries across
// processes where a font handle would not be.
long FirstLineWidth(HWND edit, const std::wstring& text)
{
    const size_t lineEnd = text.find(L'\r');
    const size_t last = lineEnd == std::wstring::npos ? text.size() : lineEnd;
    if (last < 2)
        return 0;
    const LRESULT first = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
    const LRESULT end = SendMessageW(edit, EM_POSFROMCHAR, last - 1, 0);
    if (first == -1 || end == -1)
        return -1;
    return static_cast<long>(static_cast<short>(LOWORD(end))) -
           static_cast<long>(static_cast<short>(LOWORD(first)));
}

bool IsLowSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool EndsLine(const std::wstring& text, size_t unit)
{
    return text[unit] == L'\r' && unit + 1 < text.size() && text[unit + 1] == L'\n';
}

// The characters of `text` before the control's `position`: a surrogate pair
// is one character, and so is a multi-line control's CR LF.
size_t CharactersBefore(const std::wstring& text, size_t position, bool multiLine)
{
    size_t characters = 0;
    for (size_t unit = 0; unit < position && unit < text.size(); ++unit)
        characters += !IsLowSurrogate(text[unit]) && !(multiLine && EndsLine(text, unit));
    return characters;
}

std::wstring WithLineFeeds(const std::wstring& text)
{
    std::wstring shown;
    shown.reserve(text.size());
    for (size_t unit = 0; unit < text.size(); ++unit)
        if (!EndsLine(text, unit))
            shown += text[unit];
    return shown;
}

// Where character `index` of `text` begins; its size when the text is shorter.
size_t UnitOfCharacter(const std::wstring& text, size_t index)
{
    for (size_t unit = 0; unit < text.size(); ++unit)
        if (!IsLowSurrogate(text[unit]) && index-- == 0)
            return unit;
    return text.size();
}

// EM_GETSEL with its two positions, which Windows carries across processes;
// the return value holds only their low 16 bits.
void PrintSelection(HWND edit, const std::wstring& text, bool multiLine)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    if (start < end)
        std::printf("selection\t%zu\t%zu\n", CharactersBefore(text, start, multiLine),
                    CharactersBefore(text, end, multiLine));
}

// The labels of every other window of the frame's thread that shows (a
// message box's text, the find dialog's prompt), pictures left out.
BOOL CALLBACK PrintDialogLabels(HWND window, LPARAM frame)
{
    if (window == (HWND)frame || !IsWindowVisible(window))
        return TRUE;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        const LONG kind = GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK;
        const bool picture = kind == SS_ICON || kind == SS_BITMAP || kind == SS_ENHMETAFILE;
        if (lstrcmpiW(ClassOf(child).c_str(), L"Static") == 0 && !picture &&
            IsWindowVisible(child))
            std::printf("label\t%s\n", Field(TextOf(child)).c_str());
    }
    return TRUE;
}

void PrintComboItems(HWND combo)
{
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
    {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        std::wstring text(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
        const LRESULT copied = SendMessageW(combo, CB_GETLBTEXT, i, (LPARAM)&text[0]);
        text.resize(static_cast<size_t>(copied < 0 ? 0 : copied));
        std::printf("item\t%s\n", Field(text).c_str());
    }
    std::printf("selected\t%d\n", static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    const bool byEnds = argc == 4 && lstrcmpW(argv[1], L"--ends") == 0;
    if (argc != 2 && !byEnds)
    {
        std::fprintf(stderr, "usage: window-reader [--ends N] TITLE\n");
        return 2;
    }
    const size_t ends = byEnds ? static_cast<size_t>(_wtoi(argv[2])) : 0;
    // Sizes and places in the pixels of the screen, as the program has them,
    // not scaled down to 96 DPI for a program that knows nothing of scaling.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    HWND frame = FindWindowW(nullptr, argv[argc - 1]);
    if (!frame)
        return 1;

    const DWORD frameThread = GetWindowThreadProcessId(frame, nullptr);
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(frameThread, &thread);

    RECT frameRect = {};
    GetWindowRect(frame, &frameRect);
    std::printf("window\t%s\t%ld\t%ld\t%d\t%ld\t%ld\n", Field(TextOf(frame)).c_str(),
                frameRect.right - frameRect.left, frameRect.bottom - frameRect.top,
                thread.hwndActive == frame ? 1 : 0, frameRect.left, frameRect.top);
    const UINT dpi = GetDpiForSystem();
    const COLORREF field = GetSysColor(COLOR_WINDOW);
    std::printf("system\t%u\t%02x%02x%02x\n", dpi, GetRValue(field), GetGValue(field),
                GetBValue(field));

    HDC measuring = CreateCompatibleDC(nullptr);
    HFONT font = MessageFont(dpi);
    HGDIOBJ previousFont = SelectObject(measuring, font);
    for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        RECT rect = {};
        GetWindowRect(child, &rect);
        const bool focused = thread.hwndFocus == child || IsChild(child, thread.hwndFocus);
        const std::wstring className = ClassOf(child);
        const bool edit = lstrcmpiW(className.c_str(), L"Edit") == 0;
        const bool multiLine = edit && (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE) != 0;
        const std::wstring text = TextOf(child);
        const std::wstring shown = multiLine ? WithLineFeeds(text) : text;
        const size_t length = CharactersBefore(shown, shown.size(), false);
        const bool cut = ends > 0 && length > 2 * ends;
        const std::wstring head = cut ? shown.substr(0, UnitOfCharacter(shown, ends)) : shown;
        SIZE extent = TextExtent(measuring, head);
        if (multiLine)
            extent.cx = FirstLineWidth(child, text);
        std::printf("control\t%s\t%s\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\n",
                    Field(className).c_str(), Field(head).c_str(), IsWindowEnabled(child) ? 1 : 0,
                    focused ? 1 : 0, rect.left - frameRect.left, rect.top - frameRect.top,
                    rect.right - rect.left, rect.bottom - rect.top, extent.cx, extent.cy);
        if (cut)
        {
            std::printf("tail\t%s\n", Field(shown.substr(UnitOfCharacter(shown, length - ends))).c_str());
            std::printf("length\t%zu\n", length);
        }
        if (edit)
            PrintSelection(child, text, multiLine);
        if (lstrcmpiW(className.c_str(), L"ComboBox") == 0)
            PrintComboItems(child);
    }
    SelectObject(measuring, previousFont);
    DeleteObject(font);
    DeleteDC(measuring);
    EnumThreadWindows(frameThread, PrintDialogLabels, (LPARAM)frame);
    return 0;
}
