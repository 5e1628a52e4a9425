// LeakSanitizer's suppression for rider-sim in the sanitizer build, as for the project's other
// executables that draw: cairo keeps the contact sheet's label font (a fontconfig pattern under its toy
// font face) in its process-wide cache until exit, and freeing it needs cairo_debug_reset_static_data,
// which is unsafe while the GDI stand-in holds fonts. fontconfig is built without frame pointers, so
// the stack seen ends in it. Once per process; everything else is still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
