// The clip player: one Ogg Vorbis clip at a time from memory, decoded (oggdecoder.h) on a
// thread of its own, converted to 48 kHz stereo and streamed to the mixer.
#include "oggplayer.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "lwp.h"
#include "oggdecoder.h"
#include "queue_sleep.h"
#include "resample.h"
#include "stream_ring.h"

namespace {

constexpr int kHandles = 4;
// Most input frames decoded at a time.
constexpr int kChunkFrames = 1024;

enum class Handle { kFree, kOpen, kPlaying };

// What the player's thread is given; from its start only that thread touches it.
struct Job {
  const char *data;
  int size;
  int fd;
};

// The handles, the player's thread and its first report, shared by the game's thread and
// the player's thread behind one lock.
struct Player {
  std::mutex lock;
  QueueSleeper caller;  // PlayOgg, until the thread reports
  Handle state[kHandles];
  const char *data[kHandles];
  int size[kHandles];
  lwp_t thread;
  bool thread_live;  // started and not yet joined
  int report;        // from the thread: 0 not yet, 1 playing, -1 the clip cannot be played
  Job job;
};

// Made once and never destroyed, like the stream.
Player &player = *new Player();

// The thread's word to PlayOgg, given once; later calls do nothing.
void report(int result) {
  std::lock_guard<std::mutex> hold(player.lock);
  if (player.report == 0) {
    player.report = result;
    queue_wake_locked(player.caller);
  }
}

// The thread is done with its handle.
void release(int fd) {
  std::lock_guard<std::mutex> hold(player.lock);
  player.state[fd] = Handle::kFree;
}

// Turns the decoder's 16-bit PCM at the clip's rate into 48 kHz stereo for the stream.
class Converter {
 public:
  // Set up for one link of the clip; false if its format cannot be played.
  bool Setup(int channels, int rate) {
    if (channels < 1) return false;
    rate_ = rate;
    channels_ = channels;
    return resampler_.Init(rate_, channels_ == 2 ? 2 : 1);
  }
  bool Same(int channels, int rate) const { return channels == channels_ && rate == rate_; }
  int channels() const { return channels_; }
  // Frames to ask the decoder for, so that one chunk never overfills an empty stream.
  int ChunkFrames() const {
    long most = static_cast<long>(STREAM_RING_FRAMES / 2) * rate_ / 48000;
    return static_cast<int>(std::max(1L, std::min<long>(kChunkFrames, most)));
  }
  // Convert frames of decoded PCM (channels() interleaved) and hand them to the stream.
  bool Write(const s16 *pcm, size_t frames) {
    const s16 *in = pcm;
    if (channels_ > 2) {
      // More than two channels: their average on both sides.
      mono_.resize(frames);
      for (size_t i = 0; i < frames; ++i) {
        long sum = 0;
        for (int c = 0; c < channels_; ++c) sum += pcm[i * channels_ + c];
        mono_[i] = static_cast<s16>(sum / channels_);
      }
      in = mono_.data();
    }
    out_.clear();
    resampler_.Push(in, frames, &out_);
    return Send();
  }
  // The end of this link: the filter's decay.
  bool Finish() {
    out_.clear();
    resampler_.Flush(&out_);
    return Send();
  }

 private:
  bool Send() {
    if (resampler_.channels() == 2) return STREAM_Write(out_.data(), out_.size() / 2);
    stereo_.resize(out_.size() * 2);
    for (size_t i = 0; i < out_.size(); ++i) stereo_[2 * i] = stereo_[2 * i + 1] = out_[i];
    return STREAM_Write(stereo_.data(), out_.size());
  }

  int rate_ = 0;
  int channels_ = 0;
  Resampler resampler_;
  std::vector<s16> mono_, out_, stereo_;
};

// The player's thread: open the clip, decode it to its end (or until it is cut), release
// its handle.
void *play_clip(void *arg) {
  Job *job = static_cast<Job *>(arg);
  OggDecoder *decoder = DECODER_Open(job->data, job->size);
  Converter conv;
  int channels = 0, rate = 0;
  if (decoder) DECODER_Format(decoder, &channels, &rate);
  if (!decoder || !conv.Setup(channels, rate)) {
    if (decoder) DECODER_Close(decoder);
    STREAM_End();
    release(job->fd);
    report(-1);
    return nullptr;
  }

  std::vector<char> pcm;
  bool more = true;  // false once the clip was cut
  for (;;) {
    pcm.resize(static_cast<size_t>(conv.ChunkFrames()) * conv.channels() * 2);
    long got = DECODER_Read(decoder, pcm.data(), static_cast<int>(pcm.size()));
    if (got <= 0) break;  // the end, or an error, which ends the clip the same way
    // A chained clip may change format between links.
    DECODER_Format(decoder, &channels, &rate);
    if (!conv.Same(channels, rate)) {
      more = conv.Finish();
      if (!more || !conv.Setup(channels, rate)) break;
    }
    size_t frames = static_cast<size_t>(got) / (2 * conv.channels());
    more = conv.Write(reinterpret_cast<const s16 *>(pcm.data()), frames);
    report(1);
    if (!more) break;
  }
  // The clip's bytes are done with: its handle goes back before the last frames are handed
  // over, so it is free by the time the clip has been heard to its end.
  DECODER_Close(decoder);
  release(job->fd);
  if (more && conv.Finish()) STREAM_End();
  report(1);
  return nullptr;
}

}  // namespace

int mem_open(const char *ogg, int size) {
  std::lock_guard<std::mutex> hold(player.lock);
  for (int fd = 0; fd < kHandles; ++fd) {
    if (player.state[fd] != Handle::kFree) continue;
    player.state[fd] = Handle::kOpen;
    player.data[fd] = ogg;
    player.size[fd] = ogg && size > 0 ? size : 0;
    return fd;
  }
  return -1;
}

int PlayOgg(int fd, int, int) {
  StopOgg();
  std::unique_lock<std::mutex> hold(player.lock);
  if (fd < 0 || fd >= kHandles || player.state[fd] != Handle::kOpen) return -1;
  player.state[fd] = Handle::kPlaying;
  player.job = Job{player.data[fd], player.size[fd], fd};
  player.report = 0;
  hold.unlock();

  STREAM_Begin();
  lwp_t thread;
  if (LWP_CreateThread(&thread, play_clip, &player.job, nullptr, 0, 0) != 0) {
    STREAM_End();
    release(fd);
    return -1;
  }
  hold.lock();
  player.thread = thread;
  player.thread_live = true;
  // Return once the clip plays: its first frames are in the stream (or it had none), or it
  // turned out not to be a clip that can be played.
  queue_sleep_until(hold, player.caller, [] { return player.report != 0; });
  if (player.report > 0) return 0;
  player.thread_live = false;
  hold.unlock();
  LWP_JoinThread(thread, nullptr);
  return -1;
}

void StopOgg(void) {
  lwp_t thread;
  {
    std::lock_guard<std::mutex> hold(player.lock);
    if (!player.thread_live) return;
    thread = player.thread;
    player.thread_live = false;
  }
  STREAM_Cut(true);
  LWP_JoinThread(thread, nullptr);
}
