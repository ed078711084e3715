#include "platform/KeepLibrariesMapped.h"

#include <dlfcn.h>
#include <link.h>

namespace platform {

void keepLoadedLibrariesMapped() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') return 0;
        // RTLD_NOLOAD only takes another reference on a library that is already there, and
        // RTLD_NODELETE keeps it mapped however often it is closed; the handle is kept on purpose.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace platform
