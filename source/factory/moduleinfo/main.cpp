// velune-moduleinfo NAME OUT: writes the moduleinfo.json of the VST 3 bundle NAME.vst3 to
// OUT, from the factory's own content (plugclasses.h, plugvendor.h, the version). Run at
// build time on the build machine, also for the bundles of cross-builds, whose modules
// cannot run there: the file is the same for every platform.
#include "moduleinfojson.h"
#include "plugclasses.h"

#include <fstream>
#include <iostream>

namespace {

using namespace Steinberg;
using velune::moduleinfo::ModuleInfo;

ModuleInfo factoryContent (const std::string& moduleName)
{
	ModuleInfo info {moduleName, Vst::kPlugVersionStr,
	                 PFactoryInfo (Vst::kPlugVendor, Vst::kPlugVendorUrl, Vst::kPlugVendorEmail,
	                               Vst::kDefaultFactoryFlags),
	                 {}};
#define VELUNE_DESCRIBE_CLASS(cid, cardinality, category, name, flags, subCategories, version, sdkVersion, \
                              createFunction)                                                              \
	{                                                                                                      \
		TUID uid;                                                                                          \
		cid.toTUID (uid);                                                                                  \
		info.classes.emplace_back (uid, cardinality, category, name, flags, subCategories, "", version,    \
		                           sdkVersion);                                                            \
	}
	VELUNE_PLUG_CLASSES (VELUNE_DESCRIBE_CLASS)
#undef VELUNE_DESCRIBE_CLASS
	return info;
}

} // namespace

int main (int argc, char** argv)
{
	if (argc != 3)
	{
		std::cerr << "usage: velune-moduleinfo NAME OUT\n";
		return 2;
	}
	std::ofstream file (argv[2], std::ios::binary | std::ios::trunc);
	file << velune::moduleinfo::moduleInfoJson (factoryContent (argv[1]));
	file.close ();
	if (!file)
	{
		std::cerr << "velune-moduleinfo: cannot write '" << argv[2] << "'\n";
		return 1;
	}
	return 0;
}
