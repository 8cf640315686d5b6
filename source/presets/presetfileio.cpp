#include "presetfileio.h"

#include "bytestream.h"
#include "plugcids.h"
#include "safefilewrite.h"

#include "public.sdk/source/vst/vstpresetfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <system_error>

namespace velune {
namespace presets {

using namespace Steinberg;
using namespace Steinberg::Vst;
namespace fs = std::filesystem;

namespace {

std::string quoted (const fs::path& path)
{
	return "'" + path.u8string () + "'";
}

/** The whole file, if it is a regular file of at most kMaxPresetFileSize bytes; a larger
    one is not read, and of one that grows meanwhile no more than a block beyond that. */
bool readSmallFile (const fs::path& path, std::string& bytes, std::string& error)
{
	const std::string tooLarge = quoted (path) + " is too large for a preset (over 1 MiB)";
	const auto fail = [&] (const std::string& reason) {
		error = "cannot read the preset " + quoted (path) + ": " + reason;
		return false;
	};
	std::error_code code;
	const fs::file_status status = fs::status (path, code);
	if (status.type () == fs::file_type::not_found)
		return fail (std::make_error_code (std::errc::no_such_file_or_directory).message ());
	if (code)
		return fail (code.message ());
	if (!fs::is_regular_file (status))
		return fail (fs::is_directory (status) ? "it is a folder" : "it is no regular file");
	if (const std::uintmax_t size = fs::file_size (path, code); !code && size > kMaxPresetFileSize)
	{
		error = tooLarge;
		return false;
	}

	errno = 0;
	std::ifstream file (path, std::ios::binary);
	if (!file)
		return fail (errno != 0 ? std::strerror (errno) : "it cannot be opened");
	bytes.clear ();
	char block[4096];
	while (file.read (block, sizeof (block)) || file.gcount () > 0)
	{
		bytes.append (block, static_cast<size_t> (file.gcount ()));
		if (bytes.size () > kMaxPresetFileSize)
		{
			error = tooLarge;
			return false;
		}
	}
	return file.bad () ? fail ("reading it failed") : true;
}

bool liesInside (const PresetFile::Entry& entry, TSize fileSize)
{
	return entry.offset >= 0 && entry.size >= 0 && entry.offset <= fileSize &&
	       entry.size <= fileSize - entry.offset;
}

/** The states of a preset of this plug-in in `bytes`; false with the reason otherwise. */
bool parsePresetFile (const std::string& bytes, PresetStates& states, std::string& reason)
{
	IPtr<MemoryStream> stream = streamOver (bytes);
	PresetFile file (stream);
	if (!file.readChunkList ())
	{
		reason = "is not a VST 3 preset";
		return false;
	}
	if (file.getClassID () != kPlugProcessorUID)
	{
		reason = "is a preset of another plug-in";
		return false;
	}
	const auto fileSize = static_cast<TSize> (bytes.size ());
	for (int32 index = 0; index < file.getEntryCount (); ++index)
		if (!liesInside (file.at (index), fileSize))
		{
			reason = "is not a VST 3 preset: its chunk list points outside the file";
			return false;
		}
	const PresetFile::Entry* component = file.getEntry (kComponentState);
	if (!component)
	{
		reason = "holds no state of the plug-in";
		return false;
	}
	const auto chunk = [&bytes] (const PresetFile::Entry& entry) {
		return bytes.substr (static_cast<size_t> (entry.offset), static_cast<size_t> (entry.size));
	};
	states.component = chunk (*component);
	const PresetFile::Entry* controller = file.getEntry (kControllerState);
	states.controller = controller ? std::optional<std::string> (chunk (*controller)) : std::nullopt;
	return true;
}

/** The bytes PresetFile::savePreset writes for `states`. */
std::string presetFileBytes (const PresetStates& states)
{
	IPtr<MemoryStream> file = owned (new MemoryStream);
	IPtr<MemoryStream> component = streamOver (states.component);
	IPtr<MemoryStream> controller = states.controller ? streamOver (*states.controller) : nullptr;
	if (!PresetFile::savePreset (file, kPlugProcessorUID, component, controller))
		throw std::bad_alloc ();  // a memory stream fails only when memory runs out
	return bytesOf (*file);
}

} // namespace

bool readPresetFile (const fs::path& path, PresetStates& states, std::string& error)
{
	std::string bytes;
	if (!readSmallFile (path, bytes, error))
		return false;
	std::string reason;
	if (!parsePresetFile (bytes, states, reason))
	{
		error = quoted (path) + " " + reason;
		return false;
	}
	return true;
}

bool writePresetFile (const fs::path& path, const PresetStates& states, std::string& error)
{
	return safefile::writeFileSafely (path, presetFileBytes (states), error);
}

} // namespace presets
} // namespace velune
