// The help's text, read as the desktop's help card reads it, and written into the page.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { test } = require('node:test');
const { parseHelp, renderHelp } = require('../help');

test('the help text reads into a title, sections, lines and rows; comments are skipped', () => {
  const text = [
    '# a comment | with a bar',
    '! Title here | a note',
    '',
    '= First',
    'A line of text.',
    'Keys, more | what they do',
    '= Second',
    'X | y',
  ].join('\n');
  assert.deepStrictEqual(parseHelp(text), {
    title: 'Title here',
    note: 'a note',
    sections: [
      { name: 'First', lines: ['A line of text.'], rows: [['Keys, more', 'what they do']] },
      { name: 'Second', lines: [], rows: [['X', 'y']] },
    ],
  });
});

// A document just large enough for renderHelp: elements with children and text.
function fakeDocument() {
  const make = (tag) => ({
    tag,
    children: [],
    text: '',
    set textContent(t) {
      this.text = t;
      this.children = [];
    },
    appendChild(c) {
      this.children.push(c);
      return c;
    },
  });
  return { createElement: make, root: make('div') };
}
const flatten = (e) => [e.tag + (e.text ? ': ' + e.text : ''), ...e.children.flatMap(flatten)];

test("the page shows the desktop card's sections but the window's keys", () => {
  const text = fs.readFileSync(path.join(__dirname, '..', '..', 'source', 'help', 'help.txt'), 'utf8');
  const help = parseHelp(text);
  const doc = fakeDocument();
  renderHelp(help, doc.root, doc);
  const shown = flatten(doc.root);
  assert.strictEqual(shown[1], `h1: ${help.title}`);
  const headings = shown.filter((s) => s.startsWith('h2: ')).map((s) => s.slice(4));
  assert.deepStrictEqual(headings, help.sections.map((s) => s.name).filter((n) => n !== 'The window'));
  for (const name of ['How a game goes', 'Mouse', 'Keyboard', 'Controller', 'In a game']) {
    assert.ok(headings.includes(name), name);
  }
  for (const s of help.sections.filter((s) => s.name !== 'The window')) {
    for (const line of s.lines) assert.ok(shown.includes(`p: ${line}`), line);
    for (const [keys, what] of s.rows) {
      const at = shown.indexOf(`th: ${keys}`);
      assert.ok(at > 0 && shown[at + 1] === `td: ${what}`, keys);
    }
  }
  assert.ok(!shown.includes('th: F11, Alt+Enter'));
});
