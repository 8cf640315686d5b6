// The host's side of one VST 3 interface, in an object that its owner keeps for longer
// than the plug-in's classes use it (a component handler, a plug frame): nothing is
// counted, and queryInterface answers for FUnknown and that interface alone.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace Steinberg {

template <typename Interface>
class OwnedInterface : public Interface
{
public:
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		QUERY_INTERFACE (iid, obj, FUnknown::iid, Interface)
		QUERY_INTERFACE (iid, obj, Interface::iid, Interface)
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }
};

} // namespace Steinberg
