// LeakSanitizer's suppressions for every executable that draws the page: the model test and its fuzzer,
// the reliability tests, and rider-sim in the sanitizer build (one file, compiled into each). fontconfig
// keeps a block from parsing its configuration files that it never frees and no pointer reaches, and
// cairo keeps rider-sim's contact-sheet label font (a fontconfig pattern under its toy font face) in
// its process-wide cache until exit; freeing that needs cairo_debug_reset_static_data, which is unsafe
// while the GDI stand-in holds fonts. fontconfig is built without frame pointers, so the stack seen ends
// in it. Both are once per process, not per redraw; everything else is still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
