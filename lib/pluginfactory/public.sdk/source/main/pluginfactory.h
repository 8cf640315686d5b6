// CPluginFactory: the class factory of a plug-in module.
//
// A small stand-in for the class of the same name in the full VST 3 SDK,
// which the SDK sources packaged by Debian do not include. Names, namespace
// and signatures follow the SDK, and so do the factory-definition macros
// below, so that a module's factory definition reads the same against either.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <vector>

namespace Steinberg {

class CPluginFactory : public IPluginFactory3
{
public:
	using CreateFunc = FUnknown* (*) (void* context);

	explicit CPluginFactory (const PFactoryInfo& info);
	virtual ~CPluginFactory ();

	/** A factory that cannot be allocated is null, not an exception: it is made
	    inside the host's call of GetPluginFactory. */
	static void* operator new (size_t size) noexcept;
	static void operator delete (void* factory) noexcept;

	/** Registers a class after those registered before; its UTF-16 entry is
	    converted from the 8-bit one. False when the class cannot be added. */
	bool registerClass (const PClassInfo2* info, CreateFunc createFunc, void* context = nullptr);

	//--- IPluginFactory ----------------------------------------------------
	tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) SMTG_OVERRIDE;
	int32 PLUGIN_API countClasses () SMTG_OVERRIDE;
	tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) SMTG_OVERRIDE;
	tresult PLUGIN_API createInstance (FIDString cid, FIDString _iid, void** obj) SMTG_OVERRIDE;

	//--- IPluginFactory2 ---------------------------------------------------
	tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) SMTG_OVERRIDE;

	//--- IPluginFactory3 ---------------------------------------------------
	tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) SMTG_OVERRIDE;
	tresult PLUGIN_API setHostContext (FUnknown* context) SMTG_OVERRIDE;

	DECLARE_FUNKNOWN_METHODS

protected:
	struct PClassEntry
	{
		PClassInfo2 info8;
		PClassInfoW info16;
		CreateFunc createFunc;
		void* context;
	};

	const PClassEntry* entryAt (int32 index) const;

	PFactoryInfo factoryInfo;
	std::vector<PClassEntry> classes;
};

/** The module's one factory while it exists; cleared when it is destroyed. */
extern CPluginFactory* gPluginFactory;

} // namespace Steinberg

//------------------------------------------------------------------------
// Factory definition. A module defines GetPluginFactory with
//
//   BEGIN_FACTORY_DEF (vendor, url, email)      (from pluginterfaces/vst/ivstcomponent.h)
//       DEF_CLASS2 (cid, cardinality, category, name, classFlags,
//                   subCategories, version, sdkVersion, createMethod)
//       ...
//   END_FACTORY
//
// The first call creates the factory and registers the classes in the order
// given; every later call while the factory exists adds a reference to it.
// Without memory for the factory the call answers null.
//------------------------------------------------------------------------
#define DEF_CLASS2(cid, cardinality, category, name, classFlags, subCategories, version, \
                   sdkVersion, createMethod)                                             \
	{                                                                                    \
		TUID lcid = cid;                                                                 \
		static PClassInfo2 componentClass (lcid, cardinality, category, name, classFlags, \
		                                   subCategories, nullptr, version, sdkVersion);  \
		if (gPluginFactory)                                                              \
			gPluginFactory->registerClass (&componentClass, createMethod);               \
	}

#define END_FACTORY                    \
		}                              \
		else                           \
			gPluginFactory->addRef ();  \
		return gPluginFactory;         \
	}
