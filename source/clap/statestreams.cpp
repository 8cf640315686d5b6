#include "statestreams.h"

namespace velune {
namespace clapadapter {

bool writeWhole (const clap::OStream& stream, const void* data, size_t size)
{
	if (!stream.write)
		return false;
	const auto* bytes = static_cast<const char*> (data);
	while (size > 0)
	{
		const int64_t written = stream.write (&stream, bytes, size);
		if (written <= 0 || static_cast<uint64_t> (written) > size)
			return false;
		bytes += written;
		size -= static_cast<size_t> (written);
	}
	return true;
}

bool readToEnd (const clap::IStream& stream, size_t limit, std::string& bytes)
{
	if (!stream.read)
		return false;
	bytes.clear ();
	char buffer[256];
	while (bytes.size () <= limit)
	{
		const size_t wanted = limit + 1 - bytes.size () < sizeof buffer ? limit + 1 - bytes.size ()
		                                                                 : sizeof buffer;
		const int64_t count = stream.read (&stream, buffer, wanted);
		if (count == 0)
			return true;
		if (count < 0 || static_cast<uint64_t> (count) > wanted)
			return false;
		bytes.append (buffer, static_cast<size_t> (count));
	}
	return true;
}

} // namespace clapadapter
} // namespace velune
