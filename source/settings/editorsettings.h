// The editor's per-user settings: the size the user last picked from the
// editor's menu, kept in a small file so that every new editor opens at it.
// They are no part of the plug-in's state. A file that is missing,
// unreadable or garbled gives the defaults; a file that cannot be written
// changes nothing else.
#pragma once

#include <filesystem>
#include <string>

namespace Steinberg {
namespace Vst {

struct EditorSettings
{
	/** The size choice, as a zoom factor (1 is 100 %). */
	double zoom = 1.;
};

/** The settings file in the per-user configuration folder:
    Linux   $XDG_CONFIG_HOME (an absolute path), else ~/.config, then
            "Olvana Soft/Olvana Velune/settings.ini";
    Windows %APPDATA%\Olvana Soft\Olvana Velune\settings.ini.
    Empty when the environment names no such folder. */
std::filesystem::path editorSettingsFile ();

/** The settings in `file`; the defaults for whatever is missing or garbled
    there (a size outside the editor's zoom limits `minZoom` to `maxZoom`, or
    no number), or when it is no regular file or cannot be read. */
EditorSettings readEditorSettings (const std::filesystem::path& file, double minZoom, double maxZoom);

/** Writes all of `settings` to `file` (making its folders) through a
    temporary file beside it that replaces it in one step. False with a
    one-line reason when it cannot be written; `file` is then unchanged. */
bool writeEditorSettings (const std::filesystem::path& file, const EditorSettings& settings,
                          std::string& error);

} // namespace Vst
} // namespace Steinberg
