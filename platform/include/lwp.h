// Threads and thread queues, over the host's threads. The audio kit is their only caller:
// PlayOgg starts a clip's player thread and waits on a queue until the clip plays, StopOgg
// and PlayOgg join it, and the stream ring's writer, reader and cutter sleep on queues
// until the ring has room or frames (source/audio/queue_sleep.h).
#pragma once
#include "types.h"

typedef u32 lwp_t;
typedef u32 lwpq_t;
#define LWP_THREAD_NULL 0xffffffffu
#define LWP_TQUEUE_NULL 0xffffffffu
// LWP_ThreadTimedSleep's result when its time ran out before a wake-up came.
#define LWP_TIMED_OUT 1

// PlayOgg, once per clip: start entry(arg) on a new thread; 0 on success, -1 when no thread
// could be made.
// stack_base, stack_size and prio are accepted for the caller's sake and ignored.
s32 LWP_CreateThread(lwp_t *thethread, void *(*entry)(void *), void *arg, void *stackbase,
                     u32 stack_size, u8 prio);
// StopOgg, or PlayOgg when the clip cannot play: wait for the clip's thread to end;
// value_ptr (may be null) receives its result.
s32 LWP_JoinThread(lwp_t thethread, void **value_ptr);
// The audio kit, once per place where a thread waits (when the kit's state is made): a
// queue threads can sleep on until another thread wakes them.
s32 LWP_InitQueue(lwpq_t *thequeue);
// Not called by the kit, whose queues live as long as the program: end a queue, waking its
// sleepers with -1.
void LWP_CloseQueue(lwpq_t thequeue);
// The audio kit's waits without a bound (the caller of PlayOgg, the ring's writer while the
// ring is full): sleep until LWP_ThreadSignal on the queue (a signal sent with nobody asleep is kept
// for the next sleeper, so a wake-up is never lost).
// 0 when woken; -1 when the queue is (or gets) closed or is unknown.
s32 LWP_ThreadSleep(lwpq_t thequeue);
// The audio kit's bounded waits (the mixer for a clip's frames, a fading cut):
// LWP_ThreadSleep for at most timeout_ms milliseconds: 0 when woken, LWP_TIMED_OUT when the
// time ran out first, -1 as above. Where threads take turns on one host thread (the browser),
// the time also runs out as soon as no other thread can run: nobody could send the wake-up.
s32 LWP_ThreadTimedSleep(lwpq_t thequeue, u32 timeout_ms);
// The audio kit, with its lock held, after changing what a sleeper waits for: wake one
// sleeper of the queue.
void LWP_ThreadSignal(lwpq_t thequeue);
