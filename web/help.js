// The player's help, from the same text the desktop's help card is drawn from (help.txt in
// the site): read into sections, then written into the page's help as headings, lines and
// tables of controls.
(function (root) {
  'use strict';

  // The text's sections the page shows differently: the window's keys are the browser's.
  const LEFT_OUT = ['The window'];

  // help.txt's format, one item a line: "! TITLE | NOTE", "= SECTION", "KEYS | WHAT" (a row of
  // the section's table), any other line a line of the section's text; '#' lines and empty
  // ones are skipped. Returns { title, note, sections: [{ name, lines, rows }] }.
  function parseHelp(text) {
    const help = { title: '', note: '', sections: [] };
    let section = null;
    for (const raw of text.split('\n')) {
      const line = raw.trim();
      if (!line || line.startsWith('#')) continue;
      const [left, right] = line.split('|').map((s) => s.trim());
      if (line.startsWith('!')) {
        help.title = left.slice(1).trim();
        help.note = right || '';
      } else if (line.startsWith('=')) {
        section = { name: line.slice(1).trim(), lines: [], rows: [] };
        help.sections.push(section);
      } else if (section && right !== undefined) {
        section.rows.push([left, right]);
      } else if (section) {
        section.lines.push(line);
      }
    }
    return help;
  }

  // Writes help into the element place (its children replaced), with the document's doc.
  function renderHelp(help, place, doc) {
    const add = (parent, tag, text) => {
      const e = parent.appendChild(doc.createElement(tag));
      if (text !== undefined) e.textContent = text;
      return e;
    };
    place.textContent = '';
    add(place, 'h1', help.title).id = 'help-title';
    if (help.note) add(place, 'p', help.note).className = 'note';
    for (const s of help.sections) {
      if (LEFT_OUT.includes(s.name)) continue;
      add(place, 'h2', s.name);
      for (const line of s.lines) add(place, 'p', line);
      if (s.rows.length) {
        const table = add(place, 'table');
        for (const [keys, what] of s.rows) {
          const row = add(table, 'tr');
          add(row, 'th', keys);
          add(row, 'td', what);
        }
      }
    }
  }

  const api = { parseHelp, renderHelp, LEFT_OUT };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.BroadsideHelp = api;
})(typeof self !== 'undefined' ? self : this);
