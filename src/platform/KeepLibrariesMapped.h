#pragma once

namespace platform {

// In a sanitizer build: every shared library loaded so far stays mapped until the process ends.
// The display, GL and sound libraries load plugins (the GL driver, audio back ends) and unload
// them when they shut down; memory those plugins never freed is then reported at exit with no
// library name to tell it from the game's own. Kept mapped, they are named, and the leak check's
// suppressions (config/lsan.supp) can leave exactly those libraries out. Does nothing otherwise.
void keepLoadedLibrariesMapped();

}  // namespace platform
