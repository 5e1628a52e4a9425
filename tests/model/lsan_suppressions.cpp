// LeakSanitizer's suppressions for the executables that draw the page: fontconfig keeps a block from
// parsing its configuration files that it never frees and no pointer reaches (once per process, not per
// redraw). Everything else is still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
