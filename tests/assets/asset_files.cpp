// Test helpers: the committed asset files, the images' catalogue, and PNG decoding.
#include "asset_files.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "assets.h"

// Lists every built-in image in the order textures.h declares its handles, with the width and
// height the game passes when it draws that image. Tests reach rows by index, so rows 33 to 52
// must stay the digits c0..c9 followed by the letters A..J.
const ImageRow kImages[53] = {
    {"pointer", pointer, 60, 60},
    {"board", board, 640, 480},
    {"over", over, 28, 28},
    {"fire", fire, 24, 24},
    {"miss", miss, 24, 24},
    {"boat", boat, 24, 24},
    {"carrier_light", carrier_light, 16, 16},
    {"battleship_light", battleship_light, 16, 16},
    {"destroyer_light", destroyer_light, 16, 16},
    {"submarine_light", submarine_light, 16, 16},
    {"patrol_light", patrol_light, 16, 16},
    {"carrier_boat", carrier_boat, 24, 132},
    {"battleship_boat", battleship_boat, 24, 104},
    {"destroyer_boat", destroyer_boat, 24, 80},
    {"submarine_boat", submarine_boat, 24, 80},
    {"patrol_boat", patrol_boat, 24, 48},
    {"youwin", youwin, 200, 36},
    {"youlose", youlose, 204, 36},
    {"ingamemenu", ingamemenu, 640, 480},
    {"mainmenu", mainmenu, 640, 480},
    {"singleplayer_i", singleplayer_i, 304, 64},
    {"singleplayer_a", singleplayer_a, 304, 64},
    {"singleplayer_p", singleplayer_p, 304, 64},
    {"multiplayer_none", multiplayer_none, 304, 64},
    {"mainmenu_i", mainmenu_i, 304, 64},
    {"mainmenu_a", mainmenu_a, 304, 64},
    {"mainmenu_p", mainmenu_p, 304, 64},
    {"exitgame_p", exitgame_p, 304, 64},
    {"exitgame_i", exitgame_i, 304, 64},
    {"exitgame_a", exitgame_a, 304, 64},
    {"check", check, 36, 36},
    {"sound_i", sound_i, 304, 64},
    {"sound_a", sound_a, 304, 64},
    {"c0", c0, 20, 20},
    {"c1", c1, 20, 20},
    {"c2", c2, 20, 20},
    {"c3", c3, 20, 20},
    {"c4", c4, 20, 20},
    {"c5", c5, 20, 20},
    {"c6", c6, 20, 20},
    {"c7", c7, 20, 20},
    {"c8", c8, 20, 20},
    {"c9", c9, 20, 20},
    {"A", A, 20, 20},
    {"B", B, 20, 20},
    {"C", C, 20, 20},
    {"D", D, 20, 20},
    {"E", E, 20, 20},
    {"F", F, 20, 20},
    {"G", G, 20, 20},
    {"H", H, 20, 20},
    {"I", I, 20, 20},
    {"J", J, 20, 20},
};

std::vector<uint8_t> ReadSourceFile(const std::string &path) {
  // The path is joined onto BROADSIDE_SOURCE_DIR. If the file cannot be opened, the stream yields
  // nothing and the result is empty, which DecodePng then rejects as having no signature.
  std::ifstream in(std::string(BROADSIDE_SOURCE_DIR) + "/" + path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// The read cursor over the bytes given to DecodePng, handed to libpng as its io pointer.
struct Reader {
  const std::vector<uint8_t> *file;
  size_t pos;
};

void read_bytes(png_structp png, png_bytep out, png_size_t n) {
  Reader *r = static_cast<Reader *>(png_get_io_ptr(png));
  // The test compares n with the bytes left rather than pos + n with the size, so the sum cannot
  // wrap. png_error does not return: it jumps back to the setjmp in DecodePng, which then reports
  // the file as rejected.
  if (n > r->file->size() - r->pos) png_error(png, "read past the end of the file");
  std::memcpy(out, r->file->data() + r->pos, n);
  r->pos += n;
}

}  // namespace

bool DecodePng(const std::vector<uint8_t> &file, PngImage *image, std::string *error) {
  *image = PngImage();
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) {
    *error = "no PNG signature";
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Reader reader{&file, 0};
  std::vector<png_bytep> rows;
  // Every libpng error after this point lands here, including a short read caught by read_bytes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    *error = "libpng rejected the file";
    return false;
  }
  png_set_read_fn(png, &reader, read_bytes);
  png_read_info(png, info);
  image->width = png_get_image_width(png, info);
  image->height = png_get_image_height(png, info);
  image->bit_depth = png_get_bit_depth(png, info);
  image->colour_type = png_get_color_type(png, info);
  image->interlace = png_get_interlace_type(png, info);
  // For any other header the function still returns true, with the fields filled and rgba left
  // empty, so a caller can report the stored format. Tests that need pixels check rgba first.
  if (image->bit_depth == 8 && image->colour_type == PNG_COLOR_TYPE_RGBA &&
      image->interlace == PNG_INTERLACE_NONE) {
    image->rgba.resize(static_cast<size_t>(image->width) * image->height * 4);
    // Each row pointer points into rgba at y * width * 4; for the 640-wide board, row 1 starts at
    // byte 2560.
    for (uint32_t y = 0; y < image->height; y++) rows.push_back(&image->rgba[y * image->width * 4]);
    png_read_image(png, rows.data());
    // Reading to the end makes libpng also parse the chunks after the pixel data, so a file cut
    // short after its pixels still fails.
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}
