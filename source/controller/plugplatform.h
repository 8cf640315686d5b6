// The platform the module is built for (processor architecture and operating
// system), as the about panel names it.
#pragma once

namespace Steinberg {
namespace Vst {

#if defined(_WIN64) && (defined(_M_X64) || defined(__x86_64__))
static constexpr const char* kPlugPlatformStr = "x86_64-win";
#elif defined(__linux__) && defined(__x86_64__)
static constexpr const char* kPlugPlatformStr = "x86_64-linux";
#elif defined(__linux__) && defined(__aarch64__)
static constexpr const char* kPlugPlatformStr = "aarch64-linux";
#else
#error "no platform name for this build target"
#endif

} // namespace Vst
} // namespace Steinberg
