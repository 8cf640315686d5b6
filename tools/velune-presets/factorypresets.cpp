#include "factorypresets.h"

namespace velune {
namespace presets {

namespace {

FactoryPreset preset (const char* name, const char* level, const char* mix, const char* predelay,
                      const char* rvbTime, const char* diffusion, const char* lpCut)
{
	return {name,
	        {{"Level", level},
	         {"Mix", mix},
	         {"Predelay", predelay},
	         {"Rvb Time", rvbTime},
	         {"Diffusion", diffusion},
	         {"LPCut", lpCut}}};
}

} // namespace

const std::vector<FactoryPreset>& factoryPresets ()
{
	//                              Level  Mix    Predelay Rvb Time Diffusion LPCut
	//                              dB     %      ms       s        %         Hz
	static const std::vector<FactoryPreset> table {
	    preset ("Vocal Swell",      "0",   "35",  "30",    "0.9",   "85",     "7000"),
	    preset ("Snare Pre-Echo",   "0",   "45",  "5",     "0.35",  "60",     "9000"),
	    preset ("Long Pad Bloom",   "-2",  "60",  "120",   "1.2",   "100",    "4500"),
	    preset ("Guitar Lead-In",   "0",   "20",  "40",    "0.6",   "90",     "6000"),
	    preset ("Dark Swell",       "0",   "50",  "20",    "0.8",   "100",    "1200"),
	    preset ("Short Suck",       "0",   "40",  "2",     "0.25",  "70",     "8000"),
	    preset ("Tight Rhythm",     "0",   "30",  "1",     "0.2",   "40",     "10000"),
	    preset ("Wet Only",         "-3",  "100", "15",    "0.7",   "100",    "8000"),
	};
	return table;
}

} // namespace presets
} // namespace velune
