// Version texts of the module, as the factory reports them for both classes.
#pragma once

namespace Steinberg {
namespace Vst {

static constexpr const char* kPlugVersionStr = "1.1.0.0";
static constexpr const char* kPlugSdkVersionStr = "VST 3.7.3";

} // namespace Vst
} // namespace Steinberg
