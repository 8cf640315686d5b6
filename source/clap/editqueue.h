// The editor's edits on their way to the host: gesture begins, values and gesture ends,
// queued on the main thread and sent as the plug-in's output events by the next process
// or flush call. One writer and one reader, no locks, no allocation after construction.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace velune {
namespace clapadapter {

struct Edit
{
	enum class Kind
	{
		begin,
		value,
		end,
	};
	Kind kind;
	Steinberg::Vst::ParamID id;
	Steinberg::Vst::ParamValue value;
};

class EditQueue
{
public:
	/** Edits a host that neither processes nor flushes may leave waiting; a knob turned for
	    a few seconds at the editor's frame rate fits many times. */
	static constexpr size_t kCapacity = 4096;

	/** [main] False when the queue is full: the edit is not queued. */
	bool push (const Edit& edit)
	{
		const size_t tail = writeIndex.load (std::memory_order_relaxed);
		const size_t next = (tail + 1) % kCapacity;
		if (next == readIndex.load (std::memory_order_acquire))
			return false;
		edits[tail] = edit;
		writeIndex.store (next, std::memory_order_release);
		return true;
	}

	/** [audio, or main while the processor stops] The oldest edit; false when there is none. */
	bool pop (Edit& edit)
	{
		const size_t head = readIndex.load (std::memory_order_relaxed);
		if (head == writeIndex.load (std::memory_order_acquire))
			return false;
		edit = edits[head];
		readIndex.store ((head + 1) % kCapacity, std::memory_order_release);
		return true;
	}

private:
	std::array<Edit, kCapacity> edits {};
	std::atomic<size_t> writeIndex {0};
	std::atomic<size_t> readIndex {0};
};

} // namespace clapadapter
} // namespace velune
