// The host's state streams in the tests: bytes read or taken a few at a time, as hosts may
// move them, or failing part way.
#pragma once

#include "clapabi.h"

#include <cstddef>
#include <string>

namespace velune {
namespace testing {

/** Gives `bytes`, at most `chunk` a read; with `failAt`, a read error once that many bytes
    have been read. */
class BytesIStream
{
public:
	explicit BytesIStream (std::string bytes, size_t chunk = 1u << 20, size_t failAt = std::string::npos);
	const clap::IStream* stream () const { return &object; }

private:
	std::string bytes;
	size_t chunk;
	size_t failAt;
	size_t position = 0;
	clap::IStream object;
};

/** Takes at most `chunk` bytes a write; with `failAt`, a write error once that many bytes
    have been written. */
class BytesOStream
{
public:
	explicit BytesOStream (size_t chunk = 1u << 20, size_t failAt = std::string::npos);
	const clap::OStream* stream () const { return &object; }
	std::string bytes;

private:
	size_t chunk;
	size_t failAt;
	clap::OStream object;
};

} // namespace testing
} // namespace velune
