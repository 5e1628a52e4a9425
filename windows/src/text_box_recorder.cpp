// The recorder replaces the entry of TextOutA in the library's import address table, found by name in
// its import name table. Only left-top alignment is handled: the page and the title use nothing else.
#include "text_box_recorder.h"

#include <string.h>

namespace {

typedef BOOL(WINAPI* TextOutFunction)(HDC, int, int, LPCSTR, int);

TextOutFunction realTextOut = nullptr;
std::vector<TextBox> boxes;

// How far the ink of the first and the last character reaches outside the advance, in pixels (a
// glyph may overhang its cell: negative A or C widths). Nothing for a font without ABC widths.
void InkOverhang(HDC hdc, LPCSTR text, int length, int* left, int* right)
{
    *left = 0;
    *right = 0;
    ABC first = {}, last = {};
    const UINT firstChar = static_cast<unsigned char>(text[0]);
    const UINT lastChar = static_cast<unsigned char>(text[length - 1]);
    if (!GetCharABCWidthsA(hdc, firstChar, firstChar, &first) || !GetCharABCWidthsA(hdc, lastChar, lastChar, &last))
        return;
    if (first.abcA < 0) *left = -first.abcA;
    if (last.abcC < 0) *right = -last.abcC;
}

BOOL WINAPI RecordingTextOutA(HDC hdc, int x, int y, LPCSTR text, int length)
{
    POINT origin = {x, y};
    if ((GetTextAlign(hdc) & TA_UPDATECP) != 0) GetCurrentPositionEx(hdc, &origin);
    SIZE extent = {};
    TEXTMETRICA metrics = {};
    int left = 0, right = 0;
    if (text != nullptr && length > 0) {
        GetTextExtentPoint32A(hdc, text, length, &extent);
        InkOverhang(hdc, text, length, &left, &right);
    }
    GetTextMetricsA(hdc, &metrics);
    const BOOL drawn = realTextOut(hdc, x, y, text, length);
    boxes.push_back({origin.x, origin.y, static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight), left, right,
                     text != nullptr && length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string()});
    return drawn;
}

// The import descriptor of dll in library's import directory, or null.
IMAGE_IMPORT_DESCRIPTOR* ImportsFrom(BYTE* base, const char* dll)
{
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return nullptr;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); d->Name != 0; ++d) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) == 0) return d;
    }
    return nullptr;
}

bool ReplaceEntry(ULONG_PTR* entry, void* replacement)
{
    DWORD previous = 0;
    if (!VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &previous)) return false;
    *entry = reinterpret_cast<ULONG_PTR>(replacement);
    VirtualProtect(entry, sizeof *entry, previous, &previous);
    return true;
}

}  // namespace

bool RecordTextOf(HMODULE library)
{
    if (library == nullptr) return false;
    if (realTextOut == nullptr) {
        realTextOut = reinterpret_cast<TextOutFunction>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("gdi32.dll"), "TextOutA")));
    }
    auto* base = reinterpret_cast<BYTE*>(library);
    IMAGE_IMPORT_DESCRIPTOR* imports = ImportsFrom(base, "gdi32.dll");
    if (imports == nullptr || imports->OriginalFirstThunk == 0 || realTextOut == nullptr) return false;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imports->OriginalFirstThunk);
    auto* entries = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imports->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++entries) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
        auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
        if (strcmp(reinterpret_cast<const char*>(byName->Name), "TextOutA") != 0) continue;
        return ReplaceEntry(&entries->u1.Function, reinterpret_cast<void*>(&RecordingTextOutA));
    }
    return false;
}

std::vector<TextBox> TakeTextBoxes()
{
    std::vector<TextBox> taken;
    taken.swap(boxes);
    return taken;
}
