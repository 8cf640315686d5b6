// The plug-in's name and its vendor, as every format announces them.
#pragma once

namespace Steinberg {
namespace Vst {

static constexpr const char* kPlugName = "Olvana Velune";
static constexpr const char* kPlugVendor = "Olvana Soft";
static constexpr const char* kPlugVendorUrl = "https://www.olvana-soft.example";
static constexpr const char* kPlugVendorEmail = "mailto:info@olvana-soft.example";

} // namespace Vst
} // namespace Steinberg
