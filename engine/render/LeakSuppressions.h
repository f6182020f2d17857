#pragma once
// Include in exactly one source file of each windowed executable.
//
// The system libraries behind the window (D-Bus, X11, Mesa and its LLVM) keep allocations
// until the process ends; LeakSanitizer is told not to report them as this code's leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libubsan.so\n"
           "leak:libSDL2\n";
}
