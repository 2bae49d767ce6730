// Mesa's drivers keep small allocations until the process ends and are unloaded before the leak
// check runs, which then cannot tell whose they were. Keeping them loaded lets the leak check
// name them, and these suppressions leave the driver's leaks out of our results.
#include <dlfcn.h>

#include <initializer_list>

namespace {
[[maybe_unused]] const bool pinned = [] {
  for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  return true;
}();
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\n";
}
