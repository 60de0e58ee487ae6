# Stack canaries and fortified memory and string calls for the panel's own code: the core, the
# Win32 library (which the in-process tests and benchmarks link too) and the entry point. The
# panel runs elevated and parses values any program of the same user can write. Fortification
# needs the optimiser (mingw's headers turn it off below -O1); the presets build Release (-O3).
add_library(quelvane_hardening INTERFACE)
target_compile_options(quelvane_hardening INTERFACE -fstack-protector-strong)
target_compile_definitions(quelvane_hardening INTERFACE _FORTIFY_SOURCE=2)
# mingw-w64's runtime has neither __stack_chk_fail and __stack_chk_guard nor the __*_chk routines:
# they come from GCC's libssp, linked statically with the rest. Named here rather than left to
# the driver, which adds it only when a stack-protector flag is on the link line.
target_link_libraries(quelvane_hardening INTERFACE ssp)

foreach(product quelvane_core quelvane_win quelvane)
    target_link_libraries(${product} PRIVATE quelvane_hardening)
endforeach()
