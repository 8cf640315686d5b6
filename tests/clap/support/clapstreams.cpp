#include "clapstreams.h"

#include <algorithm>
#include <cstring>

namespace velune {
namespace testing {

BytesIStream::BytesIStream (std::string bytes, size_t chunk, size_t failAt)
: bytes (std::move (bytes)), chunk (chunk), failAt (failAt)
{
	object.context = this;
	object.read = [] (const clap::IStream* stream, void* buffer, uint64_t size) -> int64_t {
		auto& self = *static_cast<BytesIStream*> (stream->context);
		if (self.position >= self.failAt)
			return -1;
		const size_t count = std::min ({static_cast<size_t> (size), self.chunk, self.bytes.size () - self.position,
		                                 self.failAt - self.position});
		std::memcpy (buffer, self.bytes.data () + self.position, count);
		self.position += count;
		return static_cast<int64_t> (count);
	};
}

BytesOStream::BytesOStream (size_t chunk, size_t failAt) : chunk (chunk), failAt (failAt)
{
	object.context = this;
	object.write = [] (const clap::OStream* stream, const void* buffer, uint64_t size) -> int64_t {
		auto& self = *static_cast<BytesOStream*> (stream->context);
		if (self.bytes.size () >= self.failAt)
			return -1;
		const size_t count = std::min ({static_cast<size_t> (size), self.chunk, self.failAt - self.bytes.size ()});
		self.bytes.append (static_cast<const char*> (buffer), count);
		return static_cast<int64_t> (count);
	};
}

} // namespace testing
} // namespace velune
