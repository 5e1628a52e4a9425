// The fontconfig configuration the stand-in resolves faces with: the project's fonts.conf, loaded by
// absolute path into a configuration of our own (never the process default).
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

namespace gdi::detail {

// The configuration, loaded on first use. Falls back to fontconfig's own configuration (with a
// message on stderr) when no project file can be loaded, so text is still drawn.
FcConfig* ProjectFontConfig();
// Bumped whenever SetFontConfigFile drops the loaded configuration; fonts resolved under an older one
// are not reused.
unsigned FontConfigGeneration();
// Where the configuration was loaded from (empty for the fallback, or before the first load).
const std::string& FontConfigSource();

}  // namespace gdi::detail
