// What the SDL backend asks a Wayland compositor straight, before SDL meets it.
#include <wayland-client.h>

#include <cstring>

#include "sdl_backend.h"

namespace {

void on_global(void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool *>(data) = true;
}

void on_global_remove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener kListener = {on_global, on_global_remove};

}  // namespace

bool WAYLAND_HasSeat(void) {
  wl_display *display = wl_display_connect(nullptr);
  if (!display) return true;  // no compositor to ask: SDL finds that out and says so
  bool seat = false;
  wl_registry *registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kListener, &seat);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return seat;
}
