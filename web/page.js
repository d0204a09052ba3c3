// Loads the game into the page and connects it: the canvas and what stands around it (the
// controls hint, the help, the touch buttons), the mouse, keys, fingers and controller, the
// sound, the game's files that arrive after its first frame, and the clock that runs one game
// frame every 1/60 s.
//
// Page address options, for tests: clock=SECONDS fixes the clock the game seeds its
// generator from (so a game replays exactly); audio=script uses the older, main-thread
// audio node instead of the audio worklet.
(function () {
  'use strict';

  const { FramePacer } = self.BroadsidePacer;
  const { ProgramRemote } = self.BroadsideInput;
  const { WIDTH, HEIGHT, arrange } = self.BroadsideLayout;
  const { TouchGesture } = self.BroadsideTouch;
  const { padState } = self.BroadsideGamepad;
  const { parseHelp, renderHelp } = self.BroadsideHelp;

  const SAMPLE_RATE = 48000;
  // Frames the worklet holds ahead (43 ms), and the size of the older node's pulls.
  const AUDIO_AHEAD = 2048;
  const SCRIPT_NODE_FRAMES = 2048;

  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const hint = document.getElementById('hint');
  const help = document.getElementById('help');
  const licence = document.getElementById('licence');
  const buttons = [
    document.getElementById('help-button'),
    document.getElementById('save-replay'),
    ...document.querySelectorAll('[data-button]'),
  ];
  const painter = canvas.getContext('2d', { alpha: false });
  const options = new URLSearchParams(location.search);
  // Every input event goes straight to the program, which maps it as the desktop does.
  const remote = new ProgramRemote(canvas);
  const pacer = new FramePacer();
  // A finger held down turns into B when its timer runs out, with no event: that wakes the
  // frame clock too.
  const gesture = new TouchGesture(remote, (fn, ms) => {
    const timer = setTimeout(() => {
      fn();
      wake();
    }, ms);
    return () => clearTimeout(timer);
  });

  // What tests and the benchmark read; nothing in the page depends on it.
  const stats = {
    frames: 0, // game frames run
    workMs: 0, // time spent inside those frames
    painted: 0, // frames that changed the canvas
    firstFrameMs: null, // from the start of the page's navigation to the first frame painted
    compiledMs: null, // ... to the program compiled
    loadedMs: null, // ... to the program instantiated and ready to start
    startMs: null, // time the program's start-up took (textures decoded, sound opened)
    filesMissing: null, // the game's files not yet written in (null before the first frame)
    ended: false,
    resting: false, // the game said its next frame cannot differ without input: none runs
    error: null,
    audio: { mode: null, state: 'none', framesPulled: 0, peak: 0 },
    // The remote as the game reads it: { held, valid, x, y }.
    get input() {
      return remote.state();
    },
    touch: {
      get longPresses() {
        return gesture.longPresses;
      },
      get lifts() {
        return gesture.lifts;
      },
    },
  };
  self.broadside = stats;

  let game = null;
  let sound = null; // { context, node }
  let gestured = false; // the user has clicked or typed

  function showStatus(text) {
    status.textContent = text;
    status.hidden = !text;
  }

  function fail(message) {
    if (stats.error) return;
    stats.error = String(message);
    stats.ended = true;
    showStatus('The game stopped: ' + stats.error);
  }

  // ---- The picture as large as the view allows, its shape kept; the hint under it, the
  // buttons under the hint or beside the picture.

  // Touch screens get the HOME, 2 and 1 buttons (and any page that has been touched).
  let touchScreen = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;

  function place(element, r) {
    element.style.left = r.left + 'px';
    element.style.top = r.top + 'px';
    element.style.width = r.width + 'px';
    element.style.height = r.height + 'px';
  }

  function layout() {
    document.body.classList.toggle('touch', touchScreen);
    const shown = buttons.filter((b) => getComputedStyle(b).display !== 'none');
    const view = document.documentElement;
    const r = arrange(view.clientWidth, view.clientHeight, shown.length);
    place(canvas, r.picture);
    place(hint, r.hint);
    shown.forEach((b, i) => place(b, r.buttons[i]));
    // The licence line in the corner, where it covers nothing (the help card has it too).
    licence.hidden = false;
    const line = licence.getBoundingClientRect();
    licence.hidden = [r.picture, r.hint, ...r.buttons].some(
      (p) => line.left < p.left + p.width && p.left < line.right && line.top < p.top + p.height && p.top < line.bottom,
    );
    // Whole multiples of the picture get sharp pixels, other sizes are smoothed.
    const ratio = window.devicePixelRatio || 1;
    const p = r.picture;
    const sharp = (p.width * ratio) % WIDTH === 0 && (p.height * ratio) % HEIGHT === 0;
    canvas.style.imageRendering = sharp ? 'pixelated' : 'auto';
    fitStatus();
  }

  // ---- The game's message under the picture, in a live region that screen readers announce
  // as it changes: as large a type as lets it fit its place.
  function fitStatus() {
    for (let size = 14; size >= 9; size--) {
      hint.style.fontSize = size + 'px';
      if (hint.scrollWidth <= hint.clientWidth && hint.scrollHeight <= hint.clientHeight) break;
    }
  }

  function setStatus(text) {
    hint.textContent = text;
    fitStatus();
  }

  function paintFrame(pointer, width, height) {
    const pixels = new Uint8ClampedArray(game.HEAPU8.buffer, pointer, width * height * 4);
    painter.putImageData(new ImageData(pixels, width, height), 0, 0);
    stats.painted++;
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = performance.now();
      showStatus('');
      // The files are asked for first: making the audio context can hold this thread for
      // long, while their downloads go on without it.
      setTimeout(fetchFiles, 0);
      if (audioWanted) setTimeout(openAudioNow, 0);
    }
  }

  // The game's images and clips beyond those of its first frame arrive beside the program,
  // asked for once that frame is out so that they never delay it, and so does the clips'
  // decoder, a module of its own. Each file is written into the room the program keeps for it
  // as it arrives, and its textures decoded at once. No frame after the first runs until all
  // are in: any later frame may draw or play any of them.
  let heldForFiles = false; // a frame was due while they were missing
  function fetchFiles() {
    const count = game._web_file_count();
    stats.filesMissing = count + 1;
    const arrived = () => {
      if (--stats.filesMissing > 0) return;
      if (heldForFiles) requestAnimationFrame(tick);
      heldForFiles = false;
      setTimeout(keepForOffline, 0);
    };
    const failed = (err) => fail(err && err.message ? err.message : err);
    for (let i = 0; i < count; i++) {
      const path = game.UTF8ToString(game._web_file_path(i));
      fetch(path)
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(path + ': ' + r.statusText))))
        .then((data) => {
          if (data.byteLength !== game._web_file_size(i)) {
            throw new Error(path + ': not the file the program expects');
          }
          game.HEAPU8.set(new Uint8Array(data), game._web_file_bytes(i));
          game._web_file_arrived(i);
          arrived();
        })
        .catch(failed);
    }
    // Compiled as the program is (index.html), then handed to the program
    // (source/audio/oggdecoder_web.cpp). Its one import is told when its memory grows, which
    // concerns nobody here.
    const imports = { env: { emscripten_notify_memory_growth() {} } };
    self.broadsideProgram.compile('decoder.wasm')
      .then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => {
        instance.exports._initialize();
        game.webDecoder = instance.exports;
        arrived();
      })
      .catch(failed);
  }

  // The site's files are kept for offline play by its service worker, asked for once the
  // game's files are all in so that its downloads never delay the game. Pages served over
  // plain http from elsewhere than this machine cannot have one and simply play online.
  function keepForOffline() {
    if (navigator.serviceWorker) navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }

  // ---- The remote: every event goes to the program, which the next frame reads.

  // Events on the help, the buttons around the picture and the page's links are not the game's.
  const around = (e) => e.target instanceof Element && e.target.closest('.around, a, button') !== null;
  const helpShown = () => !help.hidden;

  window.addEventListener('mousemove', (e) => {
    remote.pointAt(e.clientX, e.clientY);
  });
  window.addEventListener('mousedown', (e) => {
    if (helpShown() || around(e)) return;
    startSound();
    remote.pointAt(e.clientX, e.clientY);
    remote.mouseButton(e.button, true);
    e.preventDefault(); // no text selection, no focus change
  });
  window.addEventListener('mouseup', (e) => {
    remote.mouseButton(e.button, false);
  });
  window.addEventListener('contextmenu', (e) => {
    if (!helpShown()) e.preventDefault(); // the right button is B
  });
  document.documentElement.addEventListener('mouseleave', () => {
    remote.leave();
  });
  window.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return; // the browser's own shortcuts
    startSound();
    if (e.code === 'F1' || (helpShown() && e.code === 'Escape')) {
      e.preventDefault();
      if (!e.repeat) showHelp(!helpShown());
      return;
    }
    if (helpShown()) return; // the help's own keys: scrolling
    if (remote.key(e.code, true, e.repeat)) e.preventDefault();
  });
  window.addEventListener('keyup', (e) => {
    if (remote.key(e.code, false)) e.preventDefault();
  });
  window.addEventListener('blur', () => {
    remote.releaseAll();
    gesture.cancel();
  });
  window.addEventListener('resize', layout);

  // ---- Fingers: on the picture they point, lift for A and hold for B (see touch.js).

  function eachTouch(e, action) {
    if (e.cancelable) e.preventDefault(); // no scrolling, zooming or mouse events after
    for (const t of e.changedTouches) action(t);
  }

  document.addEventListener(
    'touchstart',
    (e) => {
      if (!touchScreen) {
        touchScreen = true;
        layout();
      }
      if (helpShown() || around(e)) return;
      eachTouch(e, (t) => gesture.down(t.identifier, t.clientX, t.clientY));
    },
    { passive: false },
  );
  document.addEventListener(
    'touchmove',
    (e) => {
      if (helpShown() || around(e)) return;
      eachTouch(e, (t) => gesture.move(t.identifier, t.clientX, t.clientY));
    },
    { passive: false },
  );
  document.addEventListener('touchend', (e) => {
    if (around(e)) return;
    startSound(); // the end of a touch may start sound, its start may not
    eachTouch(e, (t) => gesture.up(t.identifier, t.clientX, t.clientY));
  });
  document.addEventListener('touchcancel', () => {
    gesture.cancel();
  });

  // ---- The buttons beside the picture: the remote's HOME, 2 and 1, and the help.

  for (const b of buttons) {
    // Pressing a button leaves the keyboard's focus where it was.
    b.addEventListener('mousedown', (e) => e.preventDefault());
  }
  for (const b of document.querySelectorAll('[data-button]')) {
    b.addEventListener('click', () => {
      if (helpShown()) return;
      startSound();
      remote.press(b.dataset.button);
    });
  }
  document.getElementById('help-button').addEventListener('click', () => showHelp(true));
  document.getElementById('help-close').addEventListener('click', () => showHelp(false));

  // ---- Save a replay: the game as played so far, as a file the headless game replays
  // frame for frame (BROADSIDE_INPUT): how a player reports a problem exactly.
  document.getElementById('save-replay').addEventListener('click', () => {
    if (!game) return;
    const at = game._web_replay_text();
    const size = game._web_replay_size();
    const text = game.HEAPU8.slice(at, at + size); // read after both calls: memory may grow
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = 'broadside-replay.txt';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });

  // ---- The help, over the picture: the desktop's help card's text, written out here.
  fetch('help.txt')
    .then((r) => (r.ok ? r.text() : Promise.reject(new Error(r.statusText))))
    .then((text) => renderHelp(parseHelp(text), document.getElementById('help-text'), document))
    .catch(() => {
      document.querySelector('#help-text p').textContent = 'The help could not be loaded.';
    });

  // While it shows the game gets no presses: what is held is let go (a finger on the picture
  // too), and the mouse no longer moves the pointer.
  function showHelp(show) {
    if (show === helpShown()) return;
    help.hidden = !show;
    remote.cover(show);
    if (show) {
      // On a touch screen the help starts with touch, right under its title; elsewhere touch
      // comes after the text's controls.
      const touch = document.getElementById('help-touch');
      const text = document.getElementById('help-text');
      const first = text.querySelector('h2');
      if (touchScreen && first) text.insertBefore(touch, first);
      else text.after(touch);
      remote.releaseAll();
      gesture.cancel();
    }
  }

  layout();

  // ---- Sound: a 48 kHz output that pulls the program's DMA. Browsers hold sound until the
  // user clicks or types (some only sometimes), so the output is made when the program opens
  // it, held, and started by the first click or key, in every browser alike.

  // Plays the next frames stereo frames of the DMA into left and right.
  function pullAudio(left, right) {
    const max = game._web_audio_max_pull();
    const base = game._web_audio_buffer() >> 1;
    let peak = stats.audio.peak;
    for (let done = 0; done < left.length; ) {
      const n = Math.min(max, left.length - done);
      game._web_audio_pull(n);
      const samples = game.HEAP16; // read after the pull: memory may have grown
      for (let i = 0; i < n; i++) {
        const l = samples[base + 2 * i];
        const r = samples[base + 2 * i + 1];
        left[done + i] = l / 32768;
        right[done + i] = r / 32768;
        peak = Math.max(peak, Math.abs(l), Math.abs(r));
      }
      done += n;
    }
    stats.audio.framesPulled += left.length;
    stats.audio.peak = peak;
  }

  // The program asks for its sound output during start-up. Making an audio context can
  // take long (seconds in a browser without a sound device), so it is made once the first
  // frame is on the canvas: the picture never waits for the sound.
  let audioWanted = false;
  function openAudio() {
    audioWanted = true;
    if (stats.firstFrameMs !== null) setTimeout(openAudioNow, 0);
  }

  function openAudioNow() {
    const Context = self.AudioContext || self.webkitAudioContext;
    if (!Context) {
      stats.audio.state = 'unavailable'; // the game runs silent
      return;
    }
    let context;
    try {
      context = new Context({ sampleRate: SAMPLE_RATE, latencyHint: 'interactive' });
    } catch (err) {
      stats.audio.state = 'unavailable';
      return;
    }
    sound = { context, node: null };
    if (!gestured) context.suspend();
    const track = () => {
      stats.audio.state = context.state;
    };
    context.addEventListener('statechange', track);
    track();
    const useWorklet = context.audioWorklet && options.get('audio') !== 'script';
    if (useWorklet) {
      context.audioWorklet
        .addModule('audio-worklet.js')
        .then(() => {
          const node = new AudioWorkletNode(context, 'broadside-output', {
            numberOfInputs: 0,
            outputChannelCount: [2],
            processorOptions: { target: AUDIO_AHEAD },
          });
          node.port.onmessage = (e) => {
            if (stats.ended) return;
            const left = new Float32Array(e.data.frames);
            const right = new Float32Array(e.data.frames);
            pullAudio(left, right);
            node.port.postMessage({ left, right }, [left.buffer, right.buffer]);
          };
          node.connect(context.destination);
          sound.node = node;
          stats.audio.mode = 'worklet';
        })
        .catch(() => openScriptNode(context));
    } else {
      openScriptNode(context);
    }
  }

  // Where the worklet is missing (pages not served from localhost or https): the older node
  // that asks on the page's own thread.
  function openScriptNode(context) {
    const node = context.createScriptProcessor(SCRIPT_NODE_FRAMES, 0, 2);
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer;
      if (stats.ended) {
        out.getChannelData(0).fill(0);
        out.getChannelData(1).fill(0);
        return;
      }
      pullAudio(out.getChannelData(0), out.getChannelData(1));
    };
    node.connect(context.destination);
    sound.node = node;
    stats.audio.mode = 'script';
  }

  function startSound() {
    gestured = true;
    if (sound && sound.context.state === 'suspended') sound.context.resume();
  }

  // ---- The frame clock. While the game is quiet (its next frame would be this one again
  // unless input comes) no animation frame is asked for; any input asks for one at once. A
  // controller is read, not heard, so while one is connected the clock runs on.

  function wake() {
    if (!stats.resting || stats.ended) return;
    stats.resting = false;
    requestAnimationFrame(tick);
  }
  for (const type of ['mousemove', 'mousedown', 'mouseup', 'mouseleave', 'keydown', 'keyup',
    'touchstart', 'touchmove', 'touchend', 'touchcancel', 'click', 'blur', 'focus', 'resize',
    'gamepadconnected']) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }

  function tick(now) {
    if (stats.ended) return;
    // After the first frame none runs until the game's files are all in; the last of them to
    // arrive asks for the next.
    if (stats.frames > 0 && stats.filesMissing !== 0) {
      heldForFiles = true;
      return;
    }
    if (!pacer.due(now)) {
      requestAnimationFrame(tick);
      return;
    }
    const start = performance.now();
    remote.pad(padState(navigator.getGamepads ? navigator.getGamepads() : []));
    try {
      game._web_frame();
    } catch (err) {
      fail(err && err.message ? err.message : err);
      return;
    }
    stats.workMs += performance.now() - start;
    stats.frames++;
    if (!remote.game) {
      // Input reaches the program once its first frame has run: that frame is the main menu
      // as the game starts, which draws only the images the program carries and starts no
      // clip (the clips and their decoder arrive after it).
      remote.game = game;
      remote.cover(helpShown());
    }
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    stats.resting = game._web_quiet() !== 0 && !Array.from(pads).some((p) => p);
    if (!stats.resting) requestAnimationFrame(tick);
  }

  function gameEnded() {
    stats.ended = true;
    painter.fillStyle = '#000';
    painter.fillRect(0, 0, WIDTH, HEIGHT);
    if (sound) sound.context.close();
    showStatus('The game has ended. Reload the page to play again.');
  }

  // ---- Start-up.

  // The program is asked for and compiled by the page's first lines (index.html), while this
  // script arrives; it is instantiated here.
  function instantiate(imports, receive) {
    const program = self.broadsideProgram;
    if (!program) {
      fail('this browser cannot run WebAssembly');
      return {};
    }
    program.module
      .then((module) => {
        stats.compiledMs = program.compiledMs;
        return WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
      })
      .catch((err) => fail(err && err.message ? err.message : err));
    return {}; // the exports come with receive
  }

  const clock = options.has('clock') ? Number(options.get('clock')) : -1;
  createBroadside({
    instantiateWasm: instantiate,
    webPaintFrame: paintFrame,
    webOpenAudio: openAudio,
    webGameEnded: gameEnded,
    webSetStatus: setStatus,
    webHelpShown: helpShown,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => fail(what),
  })
    .then((instance) => {
      game = instance;
      stats.loadedMs = performance.now();
      game._web_start(Number.isFinite(clock) && clock >= 0 ? Math.floor(clock) : -1);
      stats.startMs = performance.now() - stats.loadedMs;
      // The first frame runs at once, not at the next animation frame: the frame clock's
      // ticks start from it.
      tick(performance.now());
    })
    .catch((err) => fail(err && err.message ? err.message : err));
})();
