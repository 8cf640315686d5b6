// How a test host answers a plug-in view that asks for a new size (IPlugFrame::resizeView).
#pragma once

namespace VeluneTest {

/** As hosts should (the host's window takes the size, then the view through onSize); the
    window takes it but the view is not told (a yes alone); or a no, the window unchanged. */
enum class ResizeAnswer
{
	resize,
	resizeWithoutOnSize,
	refuse,
};

} // namespace VeluneTest
