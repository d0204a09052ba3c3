// The desktop sound's choice of SDL driver: only sound servers whose socket or setting is
// there and cards the kernel lists are offered, over a folder that stands in for the
// machine; and a machine without any starts silently, also with SDL_AUDIODRIVER empty.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio_dma.h"
#include "sound_drivers.h"

namespace {

namespace fs = std::filesystem;

// What the drivers are told by, all cleared before each case.
const char *const kSettings[] = {"XDG_RUNTIME_DIR", "PIPEWIRE_RUNTIME_DIR", "PIPEWIRE_REMOTE",
                                 "PULSE_SERVER",    "PULSE_RUNTIME_PATH",   "JACK_DEFAULT_SERVER",
                                 "AUDIODEVICE",     "SDL_AUDIODRIVER"};

// A listening socket at path, as a server leaves it.
void make_socket(const fs::path &path) {
  fs::create_directories(path.parent_path());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof addr.sun_path);
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0) << path;
  close(fd);
}

class SoundDrivers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *name : kSettings) unsetenv(name);
    root_ = fs::temp_directory_path() / ("sound_drivers_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "user");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;  // stands in for / ; root_/user for the user's runtime folder
};

// What Debian's SDL has, in its order.
const std::vector<std::string> kAvailable = {"pulseaudio", "alsa", "sndio", "pipewire",
                                             "dsp",        "disk", "dummy"};

TEST_F(SoundDrivers, OnlyThoseThatCanAnswerAreOfferedInSdlsOrder) {
  const std::string uid = std::to_string(getuid());
  const struct {
    const char *what;
    std::vector<std::string> sockets;  // under the fake root
    std::vector<std::pair<std::string, std::string>> settings;  // "@" stands for the root
    const char *cards;                 // /proc/asound/cards, or none
    std::vector<std::string> available;
    std::string want;
  } cases[] = {
      {"nothing there", {}, {{"XDG_RUNTIME_DIR", "@/user"}}, nullptr, kAvailable, ""},
      {"the kernel lists no card", {}, {}, "--- no soundcards ---", kAvailable, ""},
      {"a card", {}, {}, " 0 [PCH            ]: HDA-Intel - HDA Intel PCH", kAvailable, "alsa"},
      {"PipeWire's socket", {"user/pipewire-0"}, {{"XDG_RUNTIME_DIR", "@/user"}}, nullptr,
       kAvailable, "pipewire"},
      {"PipeWire's socket without a runtime folder set", {"user/pipewire-0"}, {}, nullptr,
       kAvailable, ""},
      {"PipeWire's socket in its own runtime folder", {"pw/pipewire-0"},
       {{"PIPEWIRE_RUNTIME_DIR", "@/pw"}}, nullptr, kAvailable, "pipewire"},
      {"PipeWire's system-wide socket", {"run/pipewire/pipewire-0"}, {}, nullptr, kAvailable,
       "pipewire"},
      {"PipeWire named elsewhere", {"user/pipewire-0"},
       {{"XDG_RUNTIME_DIR", "@/user"}, {"PIPEWIRE_REMOTE", "@/elsewhere"}}, nullptr, kAvailable,
       ""},
      {"PipeWire named by path", {"elsewhere"}, {{"PIPEWIRE_REMOTE", "@/elsewhere"}}, nullptr,
       kAvailable, "pipewire"},
      {"PulseAudio's socket", {"user/pulse/native"}, {{"XDG_RUNTIME_DIR", "@/user"}}, nullptr,
       kAvailable, "pulseaudio"},
      {"PulseAudio's runtime path", {"p/native"}, {{"PULSE_RUNTIME_PATH", "@/p"}}, nullptr,
       kAvailable, "pulseaudio"},
      {"PulseAudio's system-wide socket", {"run/pulse/native"}, {}, nullptr, kAvailable,
       "pulseaudio"},
      {"a PulseAudio server named", {}, {{"PULSE_SERVER", "tcp:localhost"}}, nullptr, kAvailable,
       "pulseaudio"},
      {"both servers and a card", {"user/pipewire-0", "user/pulse/native"},
       {{"XDG_RUNTIME_DIR", "@/user"}}, " 0 [PCH            ]: HDA-Intel", kAvailable,
       "pulseaudio,alsa,pipewire"},
      {"a server SDL lacks", {"user/pipewire-0"}, {{"XDG_RUNTIME_DIR", "@/user"}}, nullptr,
       {"pulseaudio", "alsa", "disk", "dummy"}, ""},
      {"JACK's socket", {"dev/shm/jack_default_" + uid + "_0"}, {}, nullptr,
       {"jack", "dummy"}, "jack"},
      {"an sndio server", {"tmp/sndio/sock0"}, {}, nullptr, kAvailable, "sndio"},
      {"an sndio device named", {}, {{"AUDIODEVICE", "snd/0"}}, nullptr, kAvailable, "sndio"},
  };
  for (const auto &c : cases) {
    SetUp();
    for (const std::string &s : c.sockets) make_socket(root_ / s);
    for (const auto &[name, value] : c.settings) {
      const std::string v = value[0] == '@' ? root_.string() + value.substr(1) : value;
      setenv(name.c_str(), v.c_str(), 1);
    }
    if (c.cards) {
      fs::create_directories(root_ / "proc/asound");
      std::ofstream(root_ / "proc/asound/cards") << c.cards << "\n";
    }
    EXPECT_EQ(SDLAUDIO_Drivers(c.available, root_.string()), c.want) << c.what;
    TearDown();
  }
}

TEST_F(SoundDrivers, AFileWhereTheSocketShouldBeIsNoServer) {
  std::ofstream(root_ / "user/pipewire-0") << "";
  fs::create_directories(root_ / "user/pulse/native");
  setenv("XDG_RUNTIME_DIR", (root_ / "user").c_str(), 1);
  EXPECT_EQ(SDLAUDIO_Drivers(kAvailable, root_.string()), "");
}

// The sound opened as the game opens it, in an empty runtime folder, with SDL_AUDIODRIVER
// unset and set but empty: no driver may say anything on stderr (PipeWire's client library,
// where it is installed, and ALSA's without a card did).
TEST_F(SoundDrivers, WithoutAServerTheSoundOpensSilently) {
  setenv("XDG_RUNTIME_DIR", (root_ / "user").c_str(), 1);
  for (const bool empty : {false, true}) {
    if (empty) setenv("SDL_AUDIODRIVER", "", 1);
    const fs::path err = root_ / "stderr";
    std::fflush(stderr);
    const int saved = dup(2);
    FILE *to = std::fopen(err.c_str(), "w");
    ASSERT_NE(to, nullptr);
    dup2(fileno(to), 2);
    DMA_OpenOutput();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(to);
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(said, "") << (empty ? "SDL_AUDIODRIVER empty" : "SDL_AUDIODRIVER unset");
  }
}

}  // namespace
