// rider-pages RiderMFD.dll OUTPUT-FOLDER: draws the page of each state at each size with the real GDI
// into a 32-bit top-down DIB section selected into a memory device context, as the host would, and
// writes OUTPUT-FOLDER/<state>_<w>x<h>.ppm and .boxes (the TextOutA boxes). First it checks the module's
// load and unload and its lookup of the sound add-on (OrbiterSound.dll beside it, a counting probe);
// last it draws the GDI probes as OUTPUT-FOLDER/<probe>.ppm and .boxes. Exit status 1 on any failure.
#include "gdi_probes.h"
#include "page_files.h"
#include "page_states.h"
#include "text_box_recorder.h"

#include <windows.h>

#include <stdio.h>

namespace {

struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    const uint32_t* bits = nullptr;   // 0x00RRGGBB (blue, green, red, unused bytes), top row first
};

bool OpenCanvas(page_states::PageSize size, Canvas* canvas)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(size.width);
    info.bmiHeader.biHeight = -static_cast<LONG>(size.height);   // negative: top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    canvas->dc = CreateCompatibleDC(nullptr);
    canvas->bitmap = CreateDIBSection(canvas->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas->dc || !canvas->bitmap || !bits) return false;
    canvas->previous = SelectObject(canvas->dc, canvas->bitmap);
    canvas->bits = static_cast<const uint32_t*>(bits);
    return true;
}

void CloseCanvas(Canvas* canvas)
{
    if (canvas->dc && canvas->previous) SelectObject(canvas->dc, canvas->previous);
    if (canvas->bitmap) DeleteObject(canvas->bitmap);
    if (canvas->dc) DeleteDC(canvas->dc);
    *canvas = Canvas{};
}

page_files::PageImage ImageOf(const Canvas& canvas, page_states::PageSize size)
{
    GdiFlush();
    page_files::PageImage image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    const size_t count = static_cast<size_t>(size.width) * size.height;
    image.pixels.assign(canvas.bits, canvas.bits + count);
    for (uint32_t& p : image.pixels) p &= 0xFFFFFF;
    return image;
}

std::vector<page_files::Box> BoxesOf(const std::vector<TextBox>& recorded)
{
    std::vector<page_files::Box> boxes;
    for (const TextBox& t : recorded) boxes.push_back({t.x, t.y, t.width, t.height, t.inkLeft, t.inkRight, t.text});
    return boxes;
}

// A probe on a fresh black DIB section, written as OUTPUT-FOLDER/<probe>.ppm and .boxes.
bool DrawProbe(const std::string& folder, const gdi_probes::Probe& probe)
{
    const page_states::PageSize size = {static_cast<uint32_t>(probe.width), static_cast<uint32_t>(probe.height)};
    Canvas canvas;
    std::string error = "no DIB section";
    bool ok = OpenCanvas(size, &canvas);
    if (ok) {
        TakeTextBoxes();
        probe.draw(canvas.dc);
        const std::string stem = folder + "/" + probe.name;
        ok = page_files::WritePpm(stem + ".ppm", ImageOf(canvas, size), &error) &&
             page_files::WriteBoxes(stem + ".boxes", BoxesOf(TakeTextBoxes()), &error);
    }
    CloseCanvas(&canvas);
    if (!ok) fprintf(stderr, "rider-pages: %s: %s\n", probe.name, error.c_str());
    else printf("%s: drawn\n", probe.name);
    return ok;
}

std::string FileName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The module's TextOutA is routed through the recorder anew after every load.
void RecordModuleText(const std::string& moduleFile)
{
    const std::string name = FileName(moduleFile);
    if (!RecordTextOf(GetModuleHandleA(name.c_str())))
        fprintf(stderr, "rider-pages: %s: TextOutA not recorded\n", name.c_str());
}

bool DrawOne(const std::string& moduleFile, const std::string& folder, const page_states::PageState& state,
             page_states::PageSize size)
{
    const std::string name = page_states::PageName(state, size);
    Canvas canvas;
    std::string error;
    bool ok = OpenCanvas(size, &canvas);
    if (!ok) error = "no DIB section";
    page_states::DrawHooks hooks;
    hooks.afterLoad = [&] { RecordModuleText(moduleFile); };
    hooks.beforeLastDraw = [] { TakeTextBoxes(); };   // only the page's last redraw counts
    if (ok) ok = page_states::DrawPage(moduleFile, state, size, canvas.dc, hooks, &error);
    if (ok) {
        const std::vector<TextBox> last = TakeTextBoxes();
        ok = page_files::WritePpm(folder + "/" + name + ".ppm", ImageOf(canvas, size), &error) &&
             page_files::WriteBoxes(folder + "/" + name + ".boxes", BoxesOf(last), &error);
    }
    CloseCanvas(&canvas);
    if (!ok) fprintf(stderr, "rider-pages: %s: %s\n", name.c_str(), error.c_str());
    else printf("%s: drawn\n", name.c_str());
    return ok;
}

bool Expect(bool holds, const char* what)
{
    if (!holds) fprintf(stderr, "rider-pages: does not hold: %s\n", what);
    return holds;
}

// The module's life as the host sees it on Windows: DllMain hands InitLib the DLL's own handle,
// opcDLLInit registers the mode, FreeLibrary detaches the DLL (opcDLLExit unregisters the mode) and
// unloads it.
bool CheckModuleLifecycle(const std::string& moduleFile)
{
    host::Reset();
    std::string error;
    host::Module* module = host::LoadModule(moduleFile, &error);
    if (!module) {
        fprintf(stderr, "rider-pages: %s\n", error.c_str());
        return false;
    }
    const HMODULE loaded = GetModuleHandleA(FileName(moduleFile).c_str());
    bool ok = Expect(loaded != nullptr && host::InitLibHandle() == reinterpret_cast<HINSTANCE>(loaded),
                     "InitLib was given the DLL's handle");
    ok = Expect(host::ModuleVersion(module) == 20060425, "GetModuleVersion is 20060425") && ok;
    ok = Expect(host::FindMode("Rider MFD") >= 0, "the mode is registered") && ok;
    host::UnloadModule(module);
    ok = Expect(host::FindMode("Rider MFD") < 0, "the mode is unregistered at unload") && ok;
    ok = Expect(GetModuleHandleA(FileName(moduleFile).c_str()) == nullptr, "the DLL is unloaded") && ok;
    host::Reset();
    printf("module lifecycle: %s\n", ok ? "as the host expects" : "FAILED");
    return ok;
}

typedef int (*ProbeCallsFunction)(int op);

// Calls of the add-on probe's connect function, or -1 when the probe is not loaded.
int AddonConnects()
{
    HMODULE addon = GetModuleHandleA("OrbiterSound.dll");
    if (addon == nullptr) return -1;
    auto calls = reinterpret_cast<ProbeCallsFunction>(reinterpret_cast<void*>(GetProcAddress(addon, "ProbeCalls")));
    return calls != nullptr ? calls(0) : -1;
}

// Loads the module, opens its page and draws it once: the first draw connects to the sound add-on.
bool FirstDraw(const std::string& moduleFile)
{
    host::Reset();
    std::string error;
    host::Module* module = host::LoadModule(moduleFile, &error);
    if (!module) {
        fprintf(stderr, "rider-pages: %s\n", error.c_str());
        return false;
    }
    host::VesselSpec ship;
    ship.name = "Rider-1";
    host::AddVessel(ship);
    Canvas canvas;
    const page_states::PageSize size = {240, 200};
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), size.width, size.height);
    const bool drawn = display != nullptr && OpenCanvas(size, &canvas);
    if (drawn) host::Redraw(display, canvas.dc);
    CloseCanvas(&canvas);
    host::UnloadModule(module);
    host::Reset();
    return Expect(drawn, "the page draws");
}

// The client finds the add-on only when the host has loaded it, and never loads it itself.
bool CheckSoundAddonLookup(const std::string& moduleFile)
{
    bool ok = FirstDraw(moduleFile);
    ok = Expect(GetModuleHandleA("OrbiterSound.dll") == nullptr, "without the add-on, the client loads none") && ok;
    std::string error;
    if (!host::LoadSoundAddon("OrbiterSound.dll", &error)) {
        fprintf(stderr, "rider-pages: %s\n", error.c_str());
        return false;
    }
    ok = FirstDraw(moduleFile) && ok;
    ok = Expect(AddonConnects() == 1, "with the add-on loaded, the first draw connects once") && ok;
    host::UnloadSoundAddon();
    ok = Expect(GetModuleHandleA("OrbiterSound.dll") == nullptr, "the client keeps no reference") && ok;
    printf("sound add-on lookup: %s\n", ok ? "as the host expects" : "FAILED");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: rider-pages RiderMFD.dll OUTPUT-FOLDER\n");
        return 2;
    }
    // The host stand-in's title drawing is text too, and so are the probes of this program.
    if (!RecordTextOf(GetModuleHandleA("rider_host.dll")))
        fprintf(stderr, "rider-pages: rider_host.dll: TextOutA not recorded\n");
    if (!RecordTextOf(GetModuleHandleA(nullptr))) fprintf(stderr, "rider-pages: TextOutA of its own not recorded\n");
    bool ok = CheckModuleLifecycle(argv[1]);
    ok = CheckSoundAddonLookup(argv[1]) && ok;
    for (size_t s = 0; s < page_states::SIZE_COUNT; ++s)
        for (size_t k = 0; k < page_states::STATE_COUNT; ++k)
            ok = DrawOne(argv[1], argv[2], page_states::STATES[k], page_states::SIZES[s]) && ok;
    for (size_t k = 0; k < gdi_probes::PROBE_COUNT; ++k) ok = DrawProbe(argv[2], gdi_probes::PROBES[k]) && ok;
    return ok ? 0 : 1;
}
