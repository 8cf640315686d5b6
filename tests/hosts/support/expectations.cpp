#include "expectations.h"

#include "clapinstance.h"
#include "lv2ports.h"
#include "lv2testhost.h"
#include "lv2uris.h"
#include "runprogram.h"

#include "vstgui/lib/pixelimage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace velune {
namespace testing {

using namespace Steinberg::Vst;

VeluneTest::Picture editorPicture (const PlainValues& values, const std::string& pngFile, std::string& error)
{
	std::vector<std::string> arguments;
	for (const auto& [tag, value] : values)
	{
		// the tool's option: the parameter's title in lower case, spaces as dashes
		std::string option = lv2::controlPortName (kPlugParams[tag]);
		std::transform (option.begin (), option.end (), option.begin (),
		                [] (unsigned char c) { return c == ' ' ? '-' : static_cast<char> (std::tolower (c)); });
		char text[32];
		std::snprintf (text, sizeof (text), "%.9g", value);
		arguments.push_back ("--" + option + "=" + text);
	}
	arguments.push_back (pngFile);
	const RunResult snapshot = runProgram (VELUNE_SNAPSHOT, arguments);
	VeluneTest::Picture picture;
	auto image = snapshot.exitCode == 0 ? VSTGUI::PixelImage::readPNG (pngFile) : nullptr;
	if (!image)
	{
		error = "velune-snapshot: " + snapshot.output;
		return picture;
	}
	picture.width = image->getWidth ();
	picture.height = image->getHeight ();
	for (int y = 0; y < picture.height; ++y)
		for (int x = 0; x < picture.width; ++x)
			picture.pixels.push_back (image->rgb (x, y));
	return picture;
}

namespace {

std::vector<uint8_t> lv2ComponentStateFor (const PluginUnderTest& plugin, const PlainValues& values)
{
	Lv2Library library (VELUNE_LV2_BUNDLE_DIR "/olvana-velune.so");
	auto entry = reinterpret_cast<LV2_Descriptor_Function> (library.symbol ("lv2_descriptor"));
	if (!entry || !entry (0))
		return {};
	UridMap urids;
	const LV2_Feature* features[] = {urids.mapFeature (), nullptr};
	PluginInstance instance (*entry (0), 48000.0, features);
	for (const auto& [tag, value] : values)
		instance.controls[tag] = static_cast<float> (qtractorValue (plugin, tag, value));
	std::vector<float> silence (64), left (64), right (64);
	instance.connectAudio (silence.data (), silence.data (), left.data (), right.data ());
	instance.activate ();
	StateStore store;
	instance.save (store);
	const auto state = store.values.find (urids.map (lv2::kComponentStateUri));
	return state == store.values.end () ? std::vector<uint8_t> {} : state->second.bytes;
}

std::vector<uint8_t> clapComponentStateFor (const PluginUnderTest& plugin, const PlainValues& values)
{
	std::string error;
	const auto module = ClapModule::load (std::filesystem::u8path (plugin.filename), error);
	if (!module)
		return {};
	ClapTestHost host;
	ClapInstance instance (*module, host);
	InputEventList in;
	OutputEventList out;
	for (const auto& [tag, value] : values)
		in.addValue (0, tag, qtractorValue (plugin, tag, value));
	instance.flush (in, out);
	const std::string state = instance.saveState ();
	return {state.begin (), state.end ()};
}

} // namespace

std::vector<uint8_t> componentStateFor (const PluginUnderTest& plugin, const PlainValues& values)
{
	switch (plugin.format)
	{
		case PluginFormat::lv2: return lv2ComponentStateFor (plugin, values);
		case PluginFormat::clap: return clapComponentStateFor (plugin, values);
	}
	return {};
}

} // namespace testing
} // namespace velune
