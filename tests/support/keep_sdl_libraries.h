#pragma once
// Under AddressSanitizer the libraries SDL opens by itself are kept loaded
// after it closes them: what they hold for the life of the process is then
// listed under their own names, which scripts/sanitize.supp suppresses,
// rather than under no name at all.
#include <dlfcn.h>

namespace owttest {

inline void KeepSdlLibrariesLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  for (const char* lib : {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXext.so.6", "libXcursor.so.1",
                          "libXi.so.6", "libXfixes.so.3", "libXrandr.so.2", "libXss.so.1", "libGL.so.1",
                          "libEGL.so.1", "libEGL_mesa.so.0", "libGLX.so.0", "libglapi.so.0", "libgbm.so.1",
                          "libdbus-1.so.3", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
#endif
}

}  // namespace owttest
