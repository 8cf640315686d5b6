/* Moves Audacity's scripting pipes, preloaded into Audacity by the tests
   (LD_PRELOAD): mod-script-pipe makes them at fixed names in /tmp
   (audacity_script_pipe.to.UID and .from.UID), where two Audacity runs at once
   would share them. With VELUNE_SCRIPT_PIPE_FOLDER set, those names are taken
   in that folder instead; every other path is left alone. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#define STUB __attribute__ ((visibility ("default")))

static const char kPipePrefix[] = "/tmp/audacity_script_pipe.";

/* `path` itself, or its name in the folder (in `buffer`) for a pipe's path. */
static const char* moved (const char* path, char* buffer, size_t size)
{
	const char* folder = getenv ("VELUNE_SCRIPT_PIPE_FOLDER");
	if (!folder || !path || strncmp (path, kPipePrefix, sizeof (kPipePrefix) - 1) != 0)
		return path;
	const int length = snprintf (buffer, size, "%s/%s", folder, path + strlen ("/tmp/"));
	return length > 0 && (size_t) length < size ? buffer : path;
}

#define NEXT(name) ((__typeof__ (&name)) dlsym (RTLD_NEXT, #name))

STUB int mkfifo (const char* path, mode_t mode)
{
	char buffer[4096];
	return NEXT (mkfifo) (moved (path, buffer, sizeof (buffer)), mode);
}

STUB int unlink (const char* path)
{
	char buffer[4096];
	return NEXT (unlink) (moved (path, buffer, sizeof (buffer)));
}

STUB FILE* fopen (const char* path, const char* mode)
{
	char buffer[4096];
	return NEXT (fopen) (moved (path, buffer, sizeof (buffer)), mode);
}

STUB FILE* fopen64 (const char* path, const char* mode)
{
	char buffer[4096];
	return NEXT (fopen64) (moved (path, buffer, sizeof (buffer)), mode);
}
