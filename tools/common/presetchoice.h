// The preset that --preset names: a .vstpreset file, or a preset's name as the editor's
// preset list shows it ("Vocal Swell"): a factory preset in the bundle, or one of the user's
// or the system's (presetlibrary.h).
#pragma once

#include <filesystem>
#include <string>

namespace velune {
namespace tools {

/** The file of the preset that `given` names, for the bundle whose resources are in
    `resourceFolder`. `given` is a file when it names one that exists, has a folder in it
    or ends in ".vstpreset" (a preset's name has none of these); else it is a name, matched
    against the list exactly, or else ignoring the case of ASCII letters. False with an error
    when no preset has that name (followed by the names there are, a line each) or several
    have (naming their files). */
bool choosePreset (const std::string& given, const std::filesystem::path& resourceFolder,
                   std::filesystem::path& file, std::string& error);

} // namespace tools
} // namespace velune
