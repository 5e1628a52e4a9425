// The few items of Microsoft's static C runtime library that code built by clang for that ABI calls
// and that no DLL reliably exports. Linked into RiderMFD.dll and orbiter.exe, which link no static C
// runtime; everything else of the C runtime comes from msvcrt.dll.
//   _fltused   referenced from every object that uses floating point; the static library defines it.
//   _aulldiv, _aullrem, _alldiv, _allrem (32-bit x86 only)
//              the compiler's 64-bit integer division: the static part of Microsoft's msvcrt.lib
//              holds them, so a module never imports them (wine's msvcrt.dll has them only as stubs
//              that abort). Arguments on the stack (dividend, divisor), the result in EDX:EAX, the
//              callee pops 16 bytes; EAX, ECX and EDX are not preserved.
//   ??_7type_info@@6B@
//              type_info's vtable: see below.
extern "C" {

int _fltused = 0x9875;

// type_info's vtable. A class built with RTTI (the module's display class, for the host's
// dynamic_cast<MFD2*>; orbiter.exe's side of that cast) has type descriptors, static type_info
// objects whose first word points at this vtable. Microsoft's msvcrt.dll exports it; wine's does not,
// so a binary that imported it would not load under wine, where the harness runs. Defined here
// instead, in each binary that has type descriptors: the runtime's casts compare the descriptors'
// names and never call through it. Its one slot is type_info's deleting destructor, which only a
// type_info that someone deletes would reach; the descriptors are static and never are.
#if defined(_M_IX86)
#define RIDER_MEMBER_CALL __thiscall
#else
#define RIDER_MEMBER_CALL
#endif
static void* RIDER_MEMBER_CALL rider_type_info_deleting_destructor(void* self, unsigned /*flags*/) { return self; }
extern const void* const rider_type_info_vtable[1] __asm__("??_7type_info@@6B@");
const void* const rider_type_info_vtable[1] = {reinterpret_cast<const void*>(&rider_type_info_deleting_destructor)};

#if defined(_M_IX86)

namespace {

// Long division, one bit at a time, of values that need more than 32 bits: nothing here may divide a
// 64-bit value, as that is the call being answered. A zero divisor gives 0 (the hardware would trap).
unsigned long long DivideUnsigned(unsigned long long dividend, unsigned long long divisor, unsigned long long* rest)
{
    if (divisor == 0) {
        *rest = 0;
        return 0;
    }
    if ((dividend >> 32) == 0 && (divisor >> 32) == 0) {
        const unsigned n = static_cast<unsigned>(dividend), d = static_cast<unsigned>(divisor);
        *rest = n % d;
        return n / d;
    }
    unsigned long long quotient = 0, remainder = 0;
    for (int bit = 63; bit >= 0; --bit) {
        remainder = (remainder << 1) | ((dividend >> bit) & 1);
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1ull << bit;
        }
    }
    *rest = remainder;
    return quotient;
}

unsigned long long Magnitude(long long value)
{
    return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

}  // namespace

// The C halves of the four entries below (cdecl).
unsigned long long rider_aulldiv(unsigned long long dividend, unsigned long long divisor)
{
    unsigned long long rest;
    return DivideUnsigned(dividend, divisor, &rest);
}

unsigned long long rider_aullrem(unsigned long long dividend, unsigned long long divisor)
{
    unsigned long long rest;
    DivideUnsigned(dividend, divisor, &rest);
    return rest;
}

// Truncating towards zero; the remainder has the dividend's sign.
long long rider_alldiv(long long dividend, long long divisor)
{
    unsigned long long rest;
    const unsigned long long q = DivideUnsigned(Magnitude(dividend), Magnitude(divisor), &rest);
    return (dividend < 0) != (divisor < 0) ? static_cast<long long>(0ull - q) : static_cast<long long>(q);
}

long long rider_allrem(long long dividend, long long divisor)
{
    unsigned long long rest;
    DivideUnsigned(Magnitude(dividend), Magnitude(divisor), &rest);
    return dividend < 0 ? static_cast<long long>(0ull - rest) : static_cast<long long>(rest);
}

// Each entry passes its four stack words on to the C half and pops them on return.
#define RIDER_LONG_DIVISION_ENTRY(name, half)                                                          \
    __asm__(".text\n"                                                                                  \
            ".globl " name "\n"                                                                        \
            ".def " name "; .scl 2; .type 32; .endef\n" name ":\n"                                     \
            "    pushl 16(%esp)\n"                                                                     \
            "    pushl 16(%esp)\n"                                                                     \
            "    pushl 16(%esp)\n"                                                                     \
            "    pushl 16(%esp)\n"                                                                     \
            "    calll " half "\n"                                                                     \
            "    addl $16, %esp\n"                                                                     \
            "    retl $16\n");

RIDER_LONG_DIVISION_ENTRY("__aulldiv", "_rider_aulldiv")
RIDER_LONG_DIVISION_ENTRY("__aullrem", "_rider_aullrem")
RIDER_LONG_DIVISION_ENTRY("__alldiv", "_rider_alldiv")
RIDER_LONG_DIVISION_ENTRY("__allrem", "_rider_allrem")

#endif

}  // extern "C"
