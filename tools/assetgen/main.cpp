// The asset generator: draws the game's images and synthesises its sound clips.
//
//   assetgen ROOT                      writes ROOT/source/gfx/*.png, ROOT/source/sfx/*.ogg
//                                      the desktop icons ROOT/data/icons/*.png and
//                                      the help card ROOT/source/help/help.png and the
//                                      status line's glyphs ROOT/source/help/status_font.png
//   assetgen --images ROOT             the images only
//   assetgen --sounds ROOT             the clips only
//   assetgen --icons ROOT              the desktop icons only
//   assetgen --help-card ROOT          the help card and the status line's glyphs only
//   assetgen --sheet ROOT OUT.png [N]  a contact sheet of ROOT's images, enlarged N times
//   assetgen --scenes ROOT OUT.png     the menus and a game put together from ROOT's images
//
// The fonts come from the DejaVu folder of the system, or from $BROADSIDE_FONT_DIR.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "help.h"
#include "icons.h"
#include "images.h"
#include "preview.h"
#include "raster.h"
#include "sounds.h"
#include "status_sheet.h"

static void make_dirs(const std::string &path) {
  for (size_t i = 1; i <= path.size(); i++)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

static int usage() {
  std::fprintf(stderr,
               "usage: assetgen [--images|--sounds|--icons|--help-card] ROOT\n"
               "       assetgen --sheet ROOT OUT.png [SCALE]\n"
               "       assetgen --scenes ROOT OUT.png\n");
  return 2;
}

int main(int argc, char **argv) {
  try {
    if (argc < 2) return usage();
    std::string mode = argv[1];
    if (mode == "--sheet" || mode == "--scenes") {
      if (argc < 4) return usage();
      std::string gfx = std::string(argv[2]) + "/source/gfx";
      if (mode == "--sheet")
        gen::write_sheet(gfx, argv[3], argc > 4 ? std::atoi(argv[4]) : 1);
      else
        gen::write_scenes(gfx, argv[3]);
      return 0;
    }
    bool images = true, sounds = true, icons = true, help = true;
    std::string root;
    if (mode == "--images" || mode == "--sounds" || mode == "--icons" || mode == "--help-card") {
      if (argc < 3) return usage();
      images = mode == "--images";
      sounds = mode == "--sounds";
      icons = mode == "--icons";
      help = mode == "--help-card";
      root = argv[2];
    } else {
      root = mode;
    }
    if (images || help) {
      const char *fonts = std::getenv("BROADSIDE_FONT_DIR");
      gen::load_fonts(fonts && *fonts ? fonts : "/usr/share/fonts/truetype/dejavu");
    }
    if (images) {
      make_dirs(root + "/source/gfx");
      gen::write_images(root + "/source/gfx");
    }
    if (sounds) {
      make_dirs(root + "/source/sfx");
      gen::write_sounds(root + "/source/sfx");
    }
    if (icons) {
      make_dirs(root + "/data/icons");
      gen::write_icons(root + "/data/icons");
    }
    if (help) {
      make_dirs(root + "/source/help");
      gen::write_help(root + "/source/help");
      gen::write_status_font(root + "/source/help");
    }
    return 0;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
}
