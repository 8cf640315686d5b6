// The module's class factory: the vendor information and the two classes,
// the audio processor and its edit controller.
#include "plugcids.h"
#include "plugvendor.h"
#include "plugversion.h"
#include "plugcontroller.h"
#include "plugprocessor.h"

#include "pluginterfaces/vst/ivstcomponent.h"
#include "public.sdk/source/main/pluginfactory.h"

BEGIN_FACTORY_DEF (Vst::kPlugVendor, Vst::kPlugVendorUrl, Vst::kPlugVendorEmail)

	DEF_CLASS2 (INLINE_UID_FROM_FUID (Vst::kPlugProcessorUID),
	            PClassInfo::kManyInstances,
	            kVstAudioEffectClass,
	            Vst::kPlugName,
	            Vst::kDistributable,
	            Vst::PlugType::kFxReverb,
	            Vst::kPlugVersionStr,
	            Vst::kPlugSdkVersionStr,
	            Vst::PlugProcessor::createInstance)

	DEF_CLASS2 (INLINE_UID_FROM_FUID (Vst::kPlugControllerUID),
	            PClassInfo::kManyInstances,
	            kVstComponentControllerClass,
	            "Olvana Velune Controller",
	            0,
	            "",
	            Vst::kPlugVersionStr,
	            Vst::kPlugSdkVersionStr,
	            Vst::PlugController::createInstance)

END_FACTORY
