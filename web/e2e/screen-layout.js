// The game's screen positions for the tests, read from source/view/layout.h, where they are
// written once: { kGridTop: 124, ... }, and the middles of cells and menu entries.
'use strict';
const fs = require('fs');
const path = require('path');

const header = path.join(__dirname, '..', '..', 'source', 'view', 'layout.h');
const layout = {};
for (const m of fs.readFileSync(header, 'utf8').matchAll(/^constexpr int (k\w+) = (-?\d+);/gm)) {
  layout[m[1]] = Number(m[2]);
}
if (layout.kCellPitch === undefined) throw new Error(`no constants in ${header}`);

// The middle of cell (x, y) of the grid whose left edge is gridLeft.
layout.cell = (gridLeft, x, y) => [
  gridLeft + layout.kCellPitch * x + layout.kCellSize / 2,
  layout.kGridTop + layout.kCellPitch * y + layout.kCellSize / 2,
];
// The middle of the menu entry whose top is at top.
layout.entry = (top) => [layout.kMenuLeft + layout.kEntryWidth / 2, top + layout.kEntryHeight / 2];

module.exports = layout;
