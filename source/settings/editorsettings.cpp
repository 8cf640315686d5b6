#include "editorsettings.h"

#include "plugvendor.h"
#include "safefilewrite.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Steinberg {
namespace Vst {

namespace {

// A settings file is a few lines; anything longer is not ours.
constexpr std::streamsize kMaxFileSize = 4096;
constexpr const char* kSection = "[editor]";
constexpr const char* kSizeKey = "size";

std::string trimmed (const std::string& text)
{
	size_t begin = 0, end = text.size ();
	while (begin < end && std::isspace (static_cast<unsigned char> (text[begin])))
		++begin;
	while (end > begin && std::isspace (static_cast<unsigned char> (text[end - 1])))
		--end;
	return text.substr (begin, end - begin);
}

/** A size in whole percent within the zoom limits, as a zoom factor. */
bool parseSize (const std::string& text, double minZoom, double maxZoom, double& zoom)
{
	if (text.empty () || text.size () > 3)
		return false;
	for (char c : text)
		if (!std::isdigit (static_cast<unsigned char> (c)))
			return false;
	const double percent = std::atoi (text.c_str ());
	if (percent < minZoom * 100. || percent > maxZoom * 100.)
		return false;
	zoom = percent / 100.;
	return true;
}

std::filesystem::path configurationFolder ()
{
#ifdef _WIN32
	const wchar_t* appData = _wgetenv (L"APPDATA");
	return appData && *appData ? std::filesystem::path (appData) : std::filesystem::path ();
#else
	// The XDG base directory rules: a relative XDG_CONFIG_HOME is to be ignored.
	if (const char* configHome = std::getenv ("XDG_CONFIG_HOME"))
		if (std::filesystem::path folder (configHome); folder.is_absolute ())
			return folder;
	const char* home = std::getenv ("HOME");
	return home && *home ? std::filesystem::path (home) / ".config" : std::filesystem::path ();
#endif
}

} // namespace

std::filesystem::path editorSettingsFile ()
{
	const std::filesystem::path folder = configurationFolder ();
	if (folder.empty ())
		return {};
	return folder / std::filesystem::u8path (kPlugVendor) / std::filesystem::u8path (kPlugName) /
	       "settings.ini";
}

EditorSettings readEditorSettings (const std::filesystem::path& file, double minZoom, double maxZoom)
{
	EditorSettings settings;
	std::error_code error;
	// only a regular file: a FIFO would block, a device might never end
	if (file.empty () || !std::filesystem::is_regular_file (file, error))
		return settings;
	std::ifstream in (file, std::ios::binary);
	std::string text (static_cast<size_t> (kMaxFileSize), '\0');
	in.read (text.data (), kMaxFileSize);
	text.resize (static_cast<size_t> (in.gcount ()));

	std::istringstream lines (text);
	bool inSection = false;
	for (std::string line; std::getline (lines, line);)
	{
		line = trimmed (line);
		if (line.empty () || line[0] == ';' || line[0] == '#')
			continue;
		if (line[0] == '[')
		{
			inSection = line == kSection;
			continue;
		}
		const auto equals = line.find ('=');
		if (inSection && equals != std::string::npos && trimmed (line.substr (0, equals)) == kSizeKey)
		{
			double zoom = 1.;
			if (parseSize (trimmed (line.substr (equals + 1)), minZoom, maxZoom, zoom))
				settings.zoom = zoom;
		}
	}
	return settings;
}

bool writeEditorSettings (const std::filesystem::path& file, const EditorSettings& settings,
                          std::string& error)
{
	if (file.empty ())
	{
		error = "no folder for per-user settings";
		return false;
	}
	std::error_code folderError;
	std::filesystem::create_directories (file.parent_path (), folderError);
	std::ostringstream text;
	text << "; " << kPlugName << ": the editor's settings for this user\n"
	     << kSection << "\n"
	     << "; the size the editor opens at, in percent\n"
	     << kSizeKey << "=" << std::lround (settings.zoom * 100.) << "\n";
	return velune::safefile::writeFileSafely (file, text.str (), error);
}

} // namespace Vst
} // namespace Steinberg
