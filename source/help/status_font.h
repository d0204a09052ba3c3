// The status line's glyph sheet (status_font.png, drawn by the asset generator): how it is
// laid out, for the generator that draws it and the game that hands its glyphs down.
#pragma once

// The characters the sheet holds, in this order: printable ASCII, then the middle dot.
constexpr char kStatusFontCharacters[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~\u00b7";
constexpr int kStatusFontGlyphs = 96;

// A set of glyphs for each picture scale 1 .. kStatusFontScales, drawn at that scale.
constexpr int kStatusFontScales = 4;
// At scale 1: the line's height (every glyph box is as tall) and a glyph box's width; at
// scale s both are s times as large. The pen starts s pixels into the box.
constexpr int kStatusFontLine = 16;
constexpr int kStatusFontBox = 16;
// Each set is kStatusFontRows rows of kStatusFontPerRow glyphs (glyph i at column
// i % kStatusFontPerRow of row i / kStatusFontPerRow). A row is one marker row, whose first
// `advance` pixels over each box are opaque (how far the pen moves after that glyph), then
// the boxes. The sets follow each other down the sheet, scale 1 first.
constexpr int kStatusFontRows = 2;
constexpr int kStatusFontPerRow = 48;
constexpr int statusfontrowheight(int scale) { return 1 + kStatusFontLine * scale; }
constexpr int statusfonttop(int scale) {
  return scale <= 1 ? 0 : statusfonttop(scale - 1) + kStatusFontRows * statusfontrowheight(scale - 1);
}
constexpr int kStatusFontWidth = kStatusFontPerRow * kStatusFontBox * kStatusFontScales;
constexpr int kStatusFontHeight = statusfonttop(kStatusFontScales + 1);
