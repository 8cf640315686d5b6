// Where velune-render writes, and in which format: an output is replaced only
// when it is a regular file, and its name's extension chooses the format.
#include "rendertoolsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEarlier = "an earlier render";

/** The output names one line naming the output and why. */
void expectRefusal (const RunResult& result, const std::string& path, const std::string& why)
{
	SCOPED_TRACE (result.output);
	EXPECT_NE (result.exitCode, 0);
	EXPECT_EQ (std::count (result.output.begin (), result.output.end (), '\n'), 1);
	EXPECT_NE (result.output.find ("'" + path + "'"), std::string::npos);
	EXPECT_NE (result.output.find (why), std::string::npos);
}

bool isWav (const fs::path& path)
{
	return (readSound (path).info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
}

mode_t modeOf (const fs::path& path)
{
	struct stat info {};
	stat (path.c_str (), &info);
	return info.st_mode & 07777;
}

/** The first line of `result`, taken off it. */
std::string takeFirstLine (RunResult& result)
{
	const auto end = result.output.find ('\n');
	const std::string line = result.output.substr (0, end);
	result.output.erase (0, end == std::string::npos ? end : end + 1);
	return line;
}

class RenderOutput : public RenderTool
{
protected:
	/** velune-render run as the user nobody, who may not enter the build tree (it may lie
	    in a folder only root enters, as /root does): the renderer and the bundle are
	    copied into a folder of the test's that every user can enter. The renderer first
	    says who runs it, so that the test sees it was really nobody. */
	RunResult renderAsNobody (std::vector<std::string> arguments)
	{
		const fs::path tools = folder / "for-nobody";
		fs::create_directories (tools);
		fs::copy_file (VELUNE_RENDER, tools / "velune-render");
		fs::copy (VELUNE_BUNDLE_DIR, tools / "Olvana_Velune.vst3", fs::copy_options::recursive);
		for (fs::path reachable = tools; reachable != folder.parent_path (); reachable = reachable.parent_path ())
			fs::permissions (reachable, fs::perms (0755));
		arguments.insert (arguments.begin (), {"-c", "id -un; exec \"$0\" \"$@\"",
		                                        (tools / "velune-render").string (), "--plugin",
		                                        (tools / "Olvana_Velune.vst3").string ()});
		arguments.insert (arguments.begin (), "sh");
#ifdef VELUNE_LSAN_SUPPRESSIONS
		// A sanitized renderer reads LeakSanitizer's suppressions as it ends, as nobody.
		fs::copy_file (VELUNE_LSAN_SUPPRESSIONS, tools / "lsan-suppressions.txt");
		arguments.insert (arguments.begin (),
		                  {"env", "LSAN_OPTIONS=suppressions='" + (tools / "lsan-suppressions.txt").string () + "'"});
#endif
		arguments.insert (arguments.begin (), {"--reuid=nobody", "--regid=nogroup", "--clear-groups"});
		RunResult result = run ("setpriv", arguments);
		EXPECT_EQ (takeFirstLine (result), "nobody") << result.output;
		return result;
	}
};

TEST_F (RenderOutput, OnlyARegularFileIsReplacedAndASymlinkIsWrittenThrough)
{
	// A file of mode 640 keeps it; a symlink stays a symlink and its target gets the render.
	std::ofstream (file ("kept.wav")) << kEarlier;
	fs::permissions (file ("kept.wav"), fs::perms (0640));
	ASSERT_EQ (render ({"--impulse", file ("kept.wav")}).exitCode, 0);
	EXPECT_TRUE (isWav (file ("kept.wav")));
	EXPECT_EQ (modeOf (file ("kept.wav")), 0640u);

	fs::create_directory (folder / "elsewhere");
	std::ofstream (folder / "elsewhere" / "target.wav") << kEarlier;
	fs::create_symlink ("elsewhere/target.wav", folder / "link.wav");
	const RunResult linked = render ({"--impulse", file ("link.wav")});
	ASSERT_EQ (linked.exitCode, 0) << linked.output;
	EXPECT_TRUE (fs::is_symlink (folder / "link.wav"));
	EXPECT_TRUE (isWav (folder / "elsewhere" / "target.wav"));

	// What is no regular file is refused and left as it is.
	ASSERT_EQ (mkfifo (file ("fifo.wav").c_str (), 0644), 0);
	expectRefusal (render ({"--impulse", file ("fifo.wav")}), file ("fifo.wav"), "it is a FIFO");
	EXPECT_TRUE (fs::is_fifo (file ("fifo.wav")));

	fs::create_directory (folder / "folder.wav");
	expectRefusal (render ({"--impulse", file ("folder.wav")}), file ("folder.wav"), "it is a folder");
	EXPECT_TRUE (fs::is_empty (folder / "folder.wav"));

	fs::create_symlink ("fifo.wav", folder / "to-fifo.wav");
	expectRefusal (render ({"--impulse", file ("to-fifo.wav")}), file ("to-fifo.wav"), "it is a FIFO");

	const RunResult dash = render ({"--impulse", "-"});
	EXPECT_NE (dash.exitCode, 0);
	EXPECT_NE (dash.output.find ("'-'"), std::string::npos) << dash.output;

	if (getuid () != 0)
	{
		std::cout << "[ NOTE     ] a device node needs root to be made: not tried\n";
		return;
	}
	// The numbers of /dev/null: a device that would swallow the render.
	ASSERT_EQ (mknod (file ("device.wav").c_str (), S_IFCHR | 0666, makedev (1, 3)), 0);
	expectRefusal (render ({"--impulse", file ("device.wav")}), file ("device.wav"), "it is a character device");
	EXPECT_TRUE (fs::is_character_file (file ("device.wav")));
}

TEST_F (RenderOutput, AFailedWriteLeavesTheEarlierOutputAndNoTemporaryFile)
{
	std::ofstream (file ("out.wav")) << kEarlier;
	// A file size limit stops the write about 100 kB into the 0.6 MB render.
	const RunResult full = render ({file ("out.wav")}, "trap '' XFSZ; ulimit -f 200;");
	expectRefusal (full, file ("out.wav"), "File too large");
	EXPECT_EQ (fileContent (file ("out.wav")), kEarlier);

	// A folder the user cannot write to (as root: rendered as the user nobody).
	fs::create_directory (folder / "locked");
	std::ofstream (folder / "locked" / "out.wav") << kEarlier;
	const std::string locked = (folder / "locked" / "out.wav").string ();
	RunResult refused {};
	if (getuid () == 0)
		refused = renderAsNobody ({"--impulse", locked});
	else
	{
		fs::permissions (folder / "locked", fs::perms (0555));
		refused = render ({"--impulse", locked});
	}
	expectRefusal (refused, locked, "Permission denied");
	EXPECT_EQ (fileContent (locked), kEarlier);
	fs::permissions (folder / "locked", fs::perms (0755));

	for (const auto& entry : fs::recursive_directory_iterator (folder))
		EXPECT_EQ (entry.path ().filename ().string ().find (".part"), std::string::npos) << entry.path ();
}

TEST_F (RenderOutput, TheExtensionChoosesTheFormat)
{
	writeSound (file ("in.flac"), 2, 44100, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, noise (2 * 4410, 0.3));
	writeSound (file ("in.wav"), 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT, noise (2 * 4410, 0.3));
	struct Case
	{
		const char* input;
		const char* output;
		int format;  // 0: refused
	};
	const Case cases[] = {
	    {"in.flac", "out.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
	    {"in.wav", "out.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},  // FLAC has no float: its finest
	    {"in.wav", "out.AIF", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
	    {"in.flac", "out.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
	    {"in.flac", "out", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},  // no extension: the input's format
	    {"in.wav", "out.m4a", 0},
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE (std::string (test.input) + " -> " + test.output);
		const RunResult result = render ({"--mix", "50", file (test.input), file (test.output)});
		if (test.format == 0)
		{
			expectRefusal (result, file (test.output), "'.m4a' names no sound file format");
			EXPECT_FALSE (fs::exists (file (test.output)));
			continue;
		}
		ASSERT_EQ (result.exitCode, 0) << result.output;
		const Sound sound = readSound (file (test.output));
		EXPECT_EQ (sound.info.format, test.format);
		EXPECT_EQ (sound.info.samplerate, 44100);
	}
}

} // namespace
} // namespace testing
} // namespace velune
