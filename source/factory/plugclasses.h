// The classes of the module's factory, in the order it registers them: each entry's class
// ID, cardinality, category, name, class flags, subcategories, version, SDK version and
// create function, as the SDK's DEF_CLASS2 takes them (the class ID as an FUID). The one
// list of both the factory (plugfactory.cpp) and the bundle's moduleinfo.json, which
// describes the factory to hosts without loading the module (moduleinfo/; it leaves the
// create functions out, so it builds without the processor and the controller).
//
//   #define DESCRIBE(cid, cardinality, category, name, flags, subCategories, version,
//                    sdkVersion, createFunction) ...
//   VELUNE_PLUG_CLASSES (DESCRIBE)
#pragma once

#include "plugcids.h"
#include "plugvendor.h"
#include "plugversion.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#define VELUNE_PLUG_CLASSES(CLASS)                                                                     \
	CLASS (Steinberg::Vst::kPlugProcessorUID, Steinberg::PClassInfo::kManyInstances, kVstAudioEffectClass, \
	       Steinberg::Vst::kPlugName, Steinberg::Vst::kDistributable, Steinberg::Vst::PlugType::kFxReverb, \
	       Steinberg::Vst::kPlugVersionStr, Steinberg::Vst::kPlugSdkVersionStr,                            \
	       Steinberg::Vst::PlugProcessor::createInstance)                                                  \
	CLASS (Steinberg::Vst::kPlugControllerUID, Steinberg::PClassInfo::kManyInstances,                      \
	       kVstComponentControllerClass, "Olvana Velune Controller", 0, "",                                \
	       Steinberg::Vst::kPlugVersionStr, Steinberg::Vst::kPlugSdkVersionStr,                            \
	       Steinberg::Vst::PlugController::createInstance)
