// The status line: the message that fits the game's state, from the texts of
// source/help/messages.txt, handed to the platform once per frame.
#include "status.h"

#include <cstring>
#include <string>

#include "fleet.h"
#include "layout.h"
#include "loop.h"
#include "placement.h"
#include "pointer.h"
#include "video.h"

// messages.txt, built in.
extern const unsigned char status_messages[];
extern const int status_messages_size;

// Every message the game may give, and the names it has in the text file, in this order.
enum Message {
  MSG_MENU,
  MSG_HELP,
  MSG_INGAMEMENU,
  MSG_PLACE,
  MSG_NOFIT,
  MSG_PLACED,
  MSG_FIRSTTURN,
  MSG_YOURMISS,
  MSG_YOURHIT,
  MSG_YOURSINK,
  MSG_THEIRMISS,
  MSG_THEIRHIT,
  MSG_THEIRSINK,
  MSG_FIREDALREADY,
  MSG_WON,
  MSG_LOST,
  MSG_SOUNDON,
  MSG_SOUNDOFF,
  MSG_CARRIER,  // the ships' names, in fleet order
  MSG_BATTLESHIP,
  MSG_DESTROYER,
  MSG_SUBMARINE,
  MSG_PATROL,
  MSG_ACROSS,
  MSG_UPRIGHT,
  MSG_COUNT,
  MSG_NONE = MSG_COUNT
};

static const char *const kNames[MSG_COUNT] = {
    "menu",      "help",     "ingamemenu", "place",      "nofit",     "placed",
    "firstturn", "yourmiss", "yourhit",    "yoursink",   "theirmiss", "theirhit",
    "theirsink", "firedalready", "won",    "lost",       "soundon",   "soundoff",
    "carrier",   "battleship", "destroyer", "submarine", "patrol",    "across",
    "upright"};

// The longest message handed down, in bytes; longer ones are cut there.
static const int kMaxText = 256;

// The facts a message's fields name.
struct Fields {
  int ship = 0;   // fleet index
  bool across = true;
  int cell_x = 0, cell_y = 0;
  int shots = 0;
};

static struct {
  char texts[MSG_COUNT][kMaxText];  // each message's text, its fields still in braces
  char line[kMaxText];              // the line handed down in the last frame
  bool issound;                     // sound was on in the last frame
  Message note;                     // a passing note over it, or MSG_NONE
  Message noted;                    // the message the note was given over
  Fields notefields;                // the note's cell
} status;

// The text from from to to without the blanks around it; its end in *end.
static const char *trimmed(const char *from, const char *to, const char **end) {
  while (from < to && (*from == ' ' || *from == '\t')) from++;
  while (to > from && (to[-1] == ' ' || to[-1] == '\t' || to[-1] == '\r')) to--;
  *end = to;
  return from;
}

// Up to len bytes of from, ending early at a NUL, as a string in to, cut to fit its room.
static void copytext(char *to, size_t room, const char *from, size_t len) {
  size_t n = 0;
  while (n < len && n + 1 < room && from[n]) {
    to[n] = from[n];
    n++;
  }
  to[n] = '\0';
}

// Each "NAME | TEXT" line of the built-in file gives the text of the message so named.
static void readtexts(void) {
  const char *p = reinterpret_cast<const char *>(status_messages);
  const char *const end = p + status_messages_size;
  while (p < end) {
    const char *eol = static_cast<const char *>(std::memchr(p, '\n', end - p));
    if (!eol) eol = end;
    const char *bar = static_cast<const char *>(std::memchr(p, '|', eol - p));
    if (*p != '#' && bar) {
      const char *name_end, *text_end;
      const char *name = trimmed(p, bar, &name_end);
      const char *text = trimmed(bar + 1, eol, &text_end);
      for (int m = 0; m < MSG_COUNT; m++) {
        if (std::strlen(kNames[m]) != static_cast<size_t>(name_end - name) ||
            std::strncmp(kNames[m], name, name_end - name) != 0)
          continue;
        copytext(status.texts[m], kMaxText, text, text_end - text);
      }
    }
    p = eol + 1;
  }
}

// The message's text with its fields filled in, into status.line.
static void fill(Message m, const Fields &f) {
  const char *t = status.texts[m];
  int n = 0;
  auto put = [&](const char *s) {
    while (*s && n < kMaxText - 1) status.line[n++] = *s++;
  };
  while (*t && n < kMaxText - 1) {
    const char *close = *t == '{' ? std::strchr(t, '}') : nullptr;
    if (!close) {
      status.line[n++] = *t++;
      continue;
    }
    const size_t len = close - t + 1;
    if (!std::strncmp(t, "{ship}", len)) {
      put(status.texts[MSG_CARRIER + f.ship]);
    } else if (!std::strncmp(t, "{way}", len)) {
      put(status.texts[f.across ? MSG_ACROSS : MSG_UPRIGHT]);
    } else if (!std::strncmp(t, "{length}", len)) {
      put(std::to_string(humanfleet[f.ship]->boatlength).c_str());
    } else if (!std::strncmp(t, "{cell}", len)) {
      // As the board labels it: the row's letter, then the column's digit.
      const char row[] = {static_cast<char>('A' + f.cell_y), '\0'};
      put(row);
      put(std::to_string(f.cell_x).c_str());
    } else if (!std::strncmp(t, "{shots}", len)) {
      put(std::to_string(f.shots).c_str());
    } else {
      // A field it does not know stays as it is written, cut to 15 bytes.
      char field[16];
      copytext(field, sizeof field, t, len);
      put(field);
    }
    t = close + 1;
  }
  status.line[n] = '\0';
}

// The fleet index of the ship of fleet that holds cell (x, y), or -1.
static int shipat(boat *const fleet[5], int x, int y) {
  for (int i = 0; i < 5; i++) {
    const boat &b = *fleet[i];
    if (b.horvert ? (y == b.ypos && x >= b.xpos && x < b.xpos + b.boatlength)
                  : (x == b.xpos && y >= b.ypos && y < b.ypos + b.boatlength))
      return i;
  }
  return -1;
}

// What the last shot, at (x, y) of grid, did: a miss, a hit, or the sinking of a ship of
// fleet. The messages come in that order, the miss's first.
static Message shotresult(const int32_t (*grid)[10], boat *const fleet[5], int x, int y,
                          Message miss, Fields *f) {
  f->cell_x = x;
  f->cell_y = y;
  if (grid[x][y] != CELL_HIT) return miss;
  const int ship = shipat(fleet, x, y);
  if (ship < 0) return static_cast<Message>(miss + 1);
  f->ship = ship;
  return static_cast<Message>(hasdied(fleet[ship]) ? miss + 2 : miss + 1);
}

// The cell of the grid whose left edge is gridleft under the pointer; false if none.
static bool hovered(int gridleft, int *x, int *y) {
  for (*x = 0; *x < kGridCells; ++*x)
    for (*y = 0; *y < kGridCells; ++*y)
      if (pointeroncell(gridleft, *x, *y)) return true;
  return false;
}

// The message that fits the state the next frame shows.
static Message choose(Fields *f) {
  if (VIDEO_HelpShown()) return MSG_HELP;
  if (loop.isgamemenu) return MSG_MENU;
  if (loop.isingamemenu) return MSG_INGAMEMENU;
  if (loop.whowon == 1 || loop.whowon == 2) {
    f->shots = loop.whowon == 1 ? playertry : oponenttry;
    return loop.whowon == 1 ? MSG_WON : MSG_LOST;
  }
  int x, y;
  if (!loop.isready) {
    f->ship = 0;
    while (f->ship < 5 && humanfleet[f->ship]->init) f->ship++;
    // The fleet is complete: the battle starts in the next frame over the human's grid.
    if (f->ship == 5) return hovered(kHumanGridLeft, &x, &y) ? MSG_FIRSTTURN : MSG_PLACED;
    f->across = loop.horvert;
    if (hovered(kHumanGridLeft, &x, &y) && !shipfits(humanfleet[f->ship], loop.horvert, x, y))
      return MSG_NOFIT;
    return MSG_PLACE;
  }
  if (!loop.playerturn) {
    return shotresult(oponent, computerfleet, playerlastx, playerlasty, MSG_YOURMISS, f);
  }
  if (oponenttry == 0) return MSG_FIRSTTURN;
  return shotresult(player, humanfleet, oponentlastx, oponentlasty, MSG_THEIRMISS, f);
}

void statusstart(void) {
  readtexts();
  status.line[0] = '\0';
  status.issound = loop.issound;
  status.note = MSG_NONE;
}

// A that went down in this frame over a cell of the computer's grid fired at already, in
// the human's turn: no shot. That cell, in *x, *y.
static bool firedagain(int *x, int *y) {
  return (wpaddown & WPAD_BUTTON_A) && !loop.isgamemenu && !loop.isingamemenu && loop.isready &&
         loop.playerturn && loop.whowon == 0 && hovered(kComputerGridLeft, x, y) &&
         (oponent[*x][*y] == CELL_MISS || oponent[*x][*y] == CELL_HIT);
}

void handstatus(void) {
  Fields f;
  const Message m = choose(&f);
  // A passing note is told over the message of the state: the sound switched, or A over a
  // cell fired at already. It stands until another button goes down, the pointer leaves
  // that cell or the game moves on to another message.
  int x = -1, y = -1;
  const bool again = firedagain(&x, &y);
  if (loop.issound != status.issound || again) {
    status.note = again ? MSG_FIREDALREADY : loop.issound ? MSG_SOUNDON : MSG_SOUNDOFF;
    status.issound = loop.issound;
    status.noted = m;
    status.notefields.cell_x = x;
    status.notefields.cell_y = y;
  } else if (wpaddown || m != status.noted ||
             (status.note == MSG_FIREDALREADY &&
              !pointeroncell(kComputerGridLeft, status.notefields.cell_x,
                             status.notefields.cell_y))) {
    status.note = MSG_NONE;
  }
  if (status.note != MSG_NONE)
    fill(status.note, status.notefields);
  else
    fill(m, f);
  VIDEO_SetStatus(status.line);
}

const char *statustext(void) { return status.line; }
