#pragma once

#include <algorithm>
#include <vector>

namespace VSTGUI {

/** A list of listeners that may change while it notifies: a listener removed during a
    notification is not called after its removal, one added is called from the next one on.
    Notifying allocates nothing, so that it can run while a view is deleted. */
template <typename T>
class DispatchList
{
public:
	void add (T* listener)
	{
		if (listener && !contains (listener))
			entries.push_back (listener);
	}
	void remove (T* listener)
	{
		auto it = std::find (entries.begin (), entries.end (), listener);
		if (it == entries.end () || !listener)
			return;
		// While notifying, the entry is only cleared; the list closes up afterwards.
		if (notifying > 0)
			*it = nullptr;
		else
			entries.erase (it);
	}
	bool contains (T* listener) const
	{
		return listener && std::find (entries.begin (), entries.end (), listener) != entries.end ();
	}
	template <typename Function>
	void forEach (Function&& function) const
	{
		struct Notification
		{
			const DispatchList& list;
			explicit Notification (const DispatchList& list) : list (list) { ++list.notifying; }
			~Notification ()
			{
				if (--list.notifying == 0)
					list.entries.erase (std::remove (list.entries.begin (), list.entries.end (), nullptr),
					                    list.entries.end ());
			}
		} notification (*this);
		// Those added during the notification lie beyond `count`.
		const size_t count = entries.size ();
		for (size_t i = 0; i < count; ++i)
			if (T* listener = entries[i])
				function (listener);
	}

private:
	mutable std::vector<T*> entries;
	mutable int notifying {0};
};

} // namespace VSTGUI
