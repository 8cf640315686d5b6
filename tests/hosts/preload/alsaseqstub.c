/* A stand-in for the ALSA sequencer, preloaded into Qtractor by the tests
   (LD_PRELOAD): machines without /dev/snd/seq cannot open the real one, and
   Qtractor does not start its engine without it. The sequencer has no other
   clients, its ports and queue take every setting, events sent to it vanish
   and none ever arrive. Only the calls on a sequencer handle are replaced;
   ALSA's own helpers for its info structures stay in use. */
#define _GNU_SOURCE
#include <alsa/asoundlib.h>

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#define STUB __attribute__ ((visibility ("default")))

/* The stand-ins ignore most of what they are given. */
#pragma GCC diagnostic ignored "-Wunused-parameter"

/* What a handle points to: a pipe nobody writes to, so that polling the
   sequencer waits for its whole time-out. */
struct stub_seq
{
	int never_readable[2];
	int next_port;
};

STUB int snd_seq_open (snd_seq_t** handle, const char* name, int streams, int mode)
{
	struct stub_seq* seq = calloc (1, sizeof (*seq));
	if (!seq)
		return -ENOMEM;
	if (pipe2 (seq->never_readable, O_CLOEXEC) != 0)
	{
		free (seq);
		return -errno;
	}
	*handle = (snd_seq_t*) seq;
	return 0;
}

STUB int snd_seq_close (snd_seq_t* handle)
{
	struct stub_seq* seq = (struct stub_seq*) handle;
	close (seq->never_readable[0]);
	close (seq->never_readable[1]);
	free (seq);
	return 0;
}

STUB int snd_seq_poll_descriptors_count (snd_seq_t* handle, short events)
{
	return 1;
}

STUB int snd_seq_poll_descriptors (snd_seq_t* handle, struct pollfd* pfds, unsigned int space, short events)
{
	if (space < 1)
		return 0;
	pfds->fd = ((struct stub_seq*) handle)->never_readable[0];
	pfds->events = events;
	pfds->revents = 0;
	return 1;
}

STUB int snd_seq_client_id (snd_seq_t* handle)
{
	return 128; /* the first client number ALSA gives applications */
}

STUB int snd_seq_create_simple_port (snd_seq_t* handle, const char* name, unsigned int caps, unsigned int type)
{
	return ((struct stub_seq*) handle)->next_port++;
}

/* No events arrive; events sent go nowhere. */
STUB int snd_seq_event_input (snd_seq_t* handle, snd_seq_event_t** event)
{
	*event = NULL;
	return -EAGAIN;
}

STUB int snd_seq_event_input_pending (snd_seq_t* handle, int fetch)
{
	return 0;
}

STUB int snd_seq_event_output (snd_seq_t* handle, snd_seq_event_t* event)
{
	return 0;
}

STUB int snd_seq_event_output_direct (snd_seq_t* handle, snd_seq_event_t* event)
{
	return 0;
}

/* No other clients, ports or subscribers to find. */
STUB int snd_seq_query_next_client (snd_seq_t* handle, snd_seq_client_info_t* info)
{
	return -ENOENT;
}

STUB int snd_seq_query_next_port (snd_seq_t* handle, snd_seq_port_info_t* info)
{
	return -ENOENT;
}

STUB int snd_seq_query_port_subscribers (snd_seq_t* handle, snd_seq_query_subscribe_t* subscribers)
{
	return -ENOENT;
}

STUB int snd_seq_get_any_client_info (snd_seq_t* handle, int client, snd_seq_client_info_t* info)
{
	return -ENOENT;
}

STUB int snd_seq_get_any_port_info (snd_seq_t* handle, int client, int port, snd_seq_port_info_t* info)
{
	return -ENOENT;
}

/* Everything else succeeds and changes nothing. */
#define ACCEPT(name, ...)                          \
	STUB int name (snd_seq_t* handle, ##__VA_ARGS__) \
	{                                                \
		return 0;                                    \
	}

ACCEPT (snd_seq_set_client_name, const char* name)
ACCEPT (snd_seq_alloc_queue)
ACCEPT (snd_seq_free_queue, int queue)
ACCEPT (snd_seq_control_queue, int queue, int type, int value, snd_seq_event_t* event)
ACCEPT (snd_seq_get_queue_status, int queue, snd_seq_queue_status_t* status)
ACCEPT (snd_seq_get_queue_tempo, int queue, snd_seq_queue_tempo_t* tempo)
ACCEPT (snd_seq_set_queue_tempo, int queue, snd_seq_queue_tempo_t* tempo)
ACCEPT (snd_seq_set_queue_timer, int queue, snd_seq_queue_timer_t* timer)
ACCEPT (snd_seq_delete_simple_port, int port)
ACCEPT (snd_seq_get_port_info, int port, snd_seq_port_info_t* info)
ACCEPT (snd_seq_set_port_info, int port, snd_seq_port_info_t* info)
ACCEPT (snd_seq_subscribe_port, snd_seq_port_subscribe_t* subscription)
ACCEPT (snd_seq_unsubscribe_port, snd_seq_port_subscribe_t* subscription)
ACCEPT (snd_seq_remove_events, snd_seq_remove_events_t* removal)
ACCEPT (snd_seq_drain_output)
ACCEPT (snd_seq_drop_input)
ACCEPT (snd_seq_drop_output)
