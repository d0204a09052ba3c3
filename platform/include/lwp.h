// Threads and thread queues, over the host's threads.
#pragma once
#include "types.h"

typedef u32 lwp_t;
typedef u32 lwpq_t;
#define LWP_THREAD_NULL 0xffffffffu
#define LWP_TQUEUE_NULL 0xffffffffu

// Start entry(arg) on a new thread; 0 on success, -1 when no thread could be made.
// stack_base, stack_size and prio are accepted for the caller's sake and ignored.
s32 LWP_CreateThread(lwp_t *thethread, void *(*entry)(void *), void *arg, void *stackbase,
                     u32 stack_size, u8 prio);
// Wait for the thread to end; value_ptr (may be null) receives its result.
s32 LWP_JoinThread(lwp_t thethread, void **value_ptr);
// A queue threads can sleep on until another thread wakes them.
s32 LWP_InitQueue(lwpq_t *thequeue);
void LWP_CloseQueue(lwpq_t thequeue);
// Sleep until LWP_ThreadSignal on the queue (a signal sent with nobody asleep is kept
// for the next sleeper, so a wake-up is never lost).
s32 LWP_ThreadSleep(lwpq_t thequeue);
void LWP_ThreadSignal(lwpq_t thequeue);
