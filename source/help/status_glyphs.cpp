// The status line's font: the glyph sheet the asset generator draws, decoded by the kit's
// PNG decoder, with each glyph's box and advance read from the sheet's marker rows.
#include "status_glyphs.h"

#include "gpu.h"
#include "layout.h"
#include "png_decode.h"
#include "status_font.h"
#include "video.h"

// status_font.png, built in.
extern const unsigned char status_font[];
extern const int status_font_size;

static struct {
  PngImage image;
  VIDEO_Glyph glyphs[kStatusFontGlyphs * kStatusFontScales];
  VIDEO_Font font;
} sheet;

// The code point of the UTF-8 character at p, which moves past it.
static u32 codepoint(const char **p) {
  const unsigned char c = static_cast<unsigned char>(*(*p)++);
  if (c < 0x80) return c;
  return ((c & 0x1fu) << 6) | (static_cast<unsigned char>(*(*p)++) & 0x3fu);
}

void handstatusfont(void) {
  PngImage &image = sheet.image;
  if (!PNG_DecodeImage(status_font, status_font_size, &image) ||
      image.width != kStatusFontWidth || image.height != kStatusFontHeight)
    return;
  int n = 0;
  for (int s = 1; s <= kStatusFontScales; s++) {
    const char *p = kStatusFontCharacters;
    for (int i = 0; i < kStatusFontGlyphs; i++) {
      VIDEO_Glyph &g = sheet.glyphs[n++];
      g.code = codepoint(&p);
      g.scale = static_cast<u16>(s);
      g.width = static_cast<u16>(kStatusFontBox * s);
      g.height = static_cast<u16>(kStatusFontLine * s);
      g.x = static_cast<u16>((i % kStatusFontPerRow) * g.width);
      const int marker = statusfonttop(s) + (i / kStatusFontPerRow) * statusfontrowheight(s);
      g.y = static_cast<u16>(marker + 1);
      g.pen = static_cast<u16>(s);
      g.advance = 0;
      const u8 *row = &image.rgba[(static_cast<size_t>(marker) * image.width + g.x) * 4];
      while (g.advance < g.width && row[g.advance * 4 + 3] == 255) g.advance++;
    }
  }
  sheet.font = {image.rgba.data(), image.width, image.height, sheet.glyphs, static_cast<u32>(n),
                kStatusFontLine, static_cast<u32>(GPU_FRAME_HEIGHT - kPlainFootTop)};
  VIDEO_SetStatusFont(&sheet.font);
}
