// A lock-free single-writer, single-reader hand-over of a value.
//
// The writer fills its own slot and publishes it; the reader fetches the
// newest published slot. Each of the three slots belongs to exactly one
// side at any time, so neither side ever sees a half-written value, and
// neither side waits or allocates.
#pragma once

#include <atomic>
#include <cstdint>

namespace Steinberg {
namespace Vst {

template <typename T>
class TripleBuffer
{
public:
	/** Writer side: the slot to fill before publish(). */
	T& writeSlot () { return slots[writerIndex]; }
	/** Writer side: hands the filled slot over as the newest value. */
	void publish ()
	{
		const uint8_t previous = middle.exchange (writerIndex | kFresh, std::memory_order_acq_rel);
		writerIndex = previous & kIndexMask;
	}

	/** Reader side: takes the newest published value, if one arrived since
	    the last fetch. */
	bool fetch ()
	{
		if (!(middle.load (std::memory_order_acquire) & kFresh))
			return false;
		readerIndex = middle.exchange (readerIndex, std::memory_order_acq_rel) & kIndexMask;
		return true;
	}
	/** Reader side: the value taken by the last successful fetch(). */
	const T& readSlot () const { return slots[readerIndex]; }

private:
	static constexpr uint8_t kFresh = 4;
	static constexpr uint8_t kIndexMask = 3;

	T slots[3] {};
	std::atomic<uint8_t> middle {1};
	uint8_t writerIndex = 0;
	uint8_t readerIndex = 2;
};

} // namespace Vst
} // namespace Steinberg
