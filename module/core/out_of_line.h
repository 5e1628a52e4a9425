// OUT_OF_LINE keeps a function out of line: a rare path that, inlined into a hot loop, would spread the
// loop's common path over more code and more taken branches.
#pragma once

#if defined(_MSC_VER) && !defined(__clang__)
#define OUT_OF_LINE __declspec(noinline)
#else
#define OUT_OF_LINE __attribute__((noinline))
#endif
