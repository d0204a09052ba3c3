// Which of SDL's sound drivers to try. SDL tries every driver it has, and one that finds no
// server or card says so on stderr before it gives up: ALSA's library a screenful of lines
// without a card, PipeWire's client library its missing configuration without a server.
// Only drivers whose server or device is there are offered, so a machine without sound
// starts silently.
#include "sound_drivers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

static bool has_type(const std::string &path, mode_t type) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

static bool is_socket(const std::string &path) { return has_type(path, S_IFSOCK); }

static std::string env(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

// dir/name, or nothing when dir is not set.
static std::string in(const std::string &dir, const std::string &name) {
  return dir.empty() ? "" : dir + "/" + name;
}

// PipeWire's socket: PIPEWIRE_REMOTE's path, or its name (pipewire-0 by default) in the
// runtime folder or the system-wide one.
static bool pipewire_answers(const std::string &root) {
  std::string remote = env("PIPEWIRE_REMOTE");
  if (remote.empty()) remote = "pipewire-0";
  if (remote[0] == '/') return is_socket(remote);
  return is_socket(in(env("PIPEWIRE_RUNTIME_DIR"), remote)) ||
         is_socket(in(env("XDG_RUNTIME_DIR"), remote)) ||
         is_socket(root + "/run/pipewire/" + remote);
}

// A PulseAudio server (or PipeWire's stand-in for one): named by PULSE_SERVER, or its socket
// in the user's runtime folder or the system-wide one.
static bool pulseaudio_answers(const std::string &root) {
  return !env("PULSE_SERVER").empty() || is_socket(in(env("PULSE_RUNTIME_PATH"), "native")) ||
         is_socket(in(env("XDG_RUNTIME_DIR"), "pulse/native")) ||
         is_socket(root + "/run/pulse/native");
}

// A JACK server: named by JACK_DEFAULT_SERVER, or the default server's socket.
static bool jack_answers(const std::string &root) {
  return !env("JACK_DEFAULT_SERVER").empty() ||
         is_socket(root + "/dev/shm/jack_default_" + std::to_string(getuid()) + "_0");
}

// An sndio server: named by AUDIODEVICE, or the default server's socket.
static bool sndio_answers(const std::string &root) {
  return !env("AUDIODEVICE").empty() || is_socket(root + "/tmp/sndio/sock0");
}

// A sound card the kernel lists, which ALSA's library opens directly.
static bool card_listed(const std::string &root) {
  std::ifstream cards(root + "/proc/asound/cards");
  std::string first;
  return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// OSS's device.
static bool dsp_answers(const std::string &root) {
  return has_type(root + "/dev/dsp", S_IFCHR);
}

std::string SDLAUDIO_Drivers(const std::vector<std::string> &available, const std::string &root) {
  static const struct {
    const char *name;
    bool (*answers)(const std::string &root);
  } kDrivers[] = {
      {"pipewire", pipewire_answers}, {"pulseaudio", pulseaudio_answers},
      {"jack", jack_answers},         {"sndio", sndio_answers},
      {"alsa", card_listed},          {"dsp", dsp_answers},
  };
  // Drivers not in the table (SDL's disk and dummy outputs, servers of the past) are never
  // offered: only SDL_AUDIODRIVER names them.
  std::string drivers;
  for (const std::string &name : available) {
    for (const auto &d : kDrivers) {
      if (name == d.name && d.answers(root)) drivers += (drivers.empty() ? "" : ",") + name;
    }
  }
  return drivers;
}
