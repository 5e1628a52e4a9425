// Where the host root, the module file, the sound add-on and the GDI fonts.conf are: beside the
// executable in the build tree (bin/ and root/) or the install tree (bin/, Modules/, Sound/,
// share/rider-mfd/), unless named on the command line.
#pragma once

#include <string>

struct SimPaths {
    std::string root;        // the host's working folder: Modules/, Sound/
    std::string module;      // the module file
    std::string addon;       // the sound add-on file (OrbiterSound)
    std::string xrsound;     // the XRSound add-on file, beside it
    std::string fontsConf;   // empty: the GDI stand-in's default
};

bool LocatePaths(const std::string& rootOverride, const std::string& moduleOverride, SimPaths* paths,
                 std::string* error);

// path made absolute against the current folder (it need not exist).
std::string AbsolutePath(const std::string& path);
bool FileExists(const std::string& path);
// --module's check of its file: empty, or why it is refused (it is there but is no regular file: a
// FIFO would block the loader for ever).
std::string ModuleFileProblem(const std::string& path);
bool IsDirectory(const std::string& path);
