// The module's class factory: the vendor information and the two classes,
// the audio processor and its edit controller (plugclasses.h).
#include "plugclasses.h"
#include "plugcontroller.h"
#include "plugprocessor.h"

#include "public.sdk/source/main/pluginfactory.h"

/** DEF_CLASS2 for an entry of VELUNE_PLUG_CLASSES, whose class IDs are FUIDs. */
#define VELUNE_DEF_CLASS(cid, ...) DEF_CLASS2 (INLINE_UID_FROM_FUID (cid), __VA_ARGS__)

BEGIN_FACTORY_DEF (Vst::kPlugVendor, Vst::kPlugVendorUrl, Vst::kPlugVendorEmail)

	VELUNE_PLUG_CLASSES (VELUNE_DEF_CLASS)

END_FACTORY
