'use strict';

// Puts the game's finished canvas on the page. The game draws B, G, R, X bytes (SDL's XRGB8888);
// WebGL takes them as they are and swaps the channels while drawing, which costs far less than
// converting every pixel for a 2D context. Without WebGL the 2D context gets converted pixels.
function makeScreen(canvas) {
  const gl = canvas.getContext('webgl', { alpha: false, antialias: false, depth: false });
  if (!gl) {
    const context = canvas.getContext('2d', { alpha: false });
    let image = null;
    return {
      show(pixels, width, height) {
        if (!image || image.width !== width || image.height !== height) {
          image = new ImageData(width, height);
        }
        const out = image.data;
        for (let i = 0; i < out.length; i += 4) {
          out[i] = pixels[i + 2];
          out[i + 1] = pixels[i + 1];
          out[i + 2] = pixels[i];
          out[i + 3] = 255;
        }
        context.putImageData(image, 0, 0);
      },
    };
  }
  const shader = (type, source) => {
    const made = gl.createShader(type);
    gl.shaderSource(made, source);
    gl.compileShader(made);
    return made;
  };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
    'attribute vec2 p; varying vec2 uv;' +
    'void main() { uv = vec2(p.x + 1.0, 1.0 - p.y) * 0.5; gl_Position = vec4(p, 0.0, 1.0); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
    'precision mediump float; uniform sampler2D canvas; varying vec2 uv;' +
    'void main() { gl_FragColor = vec4(texture2D(canvas, uv).bgr, 1.0); }'));
  gl.linkProgram(program);
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  const where = gl.getAttribLocation(program, 'p');
  gl.enableVertexAttribArray(where);
  gl.vertexAttribPointer(where, 2, gl.FLOAT, false, 0, 0);
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  let size = '';
  return {
    show(pixels, width, height) {
      if (size !== `${width}x${height}`) {
        size = `${width}x${height}`;
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      } else {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      }
      gl.viewport(0, 0, canvas.width, canvas.height);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    },
  };
}
// The page around the game: fits the canvas to the screen, turns fingers and the mouse into one
// pointer, pauses when the tab is hidden or loses focus, keeps the save in IndexedDB, holds the
// save's lock, and exposes `window.nestward` for tests.
(() => {
  const WIDTH = 1280;
  const HEIGHT = 720;
  const SAVE_LOCK = 'nestward-save';

  const canvas = document.getElementById('game');
  // For finished canvases from the game; made at the first, so that a game that draws with
  // WebGL itself finds the canvas without a context.
  let screen = null;
  const messageCard = document.getElementById('message');
  const notice = document.getElementById('notice');
  const fullscreenButton = document.getElementById('fullscreen');
  const shareCard = document.getElementById('share');
  const shareLink = document.getElementById('share-link');
  const replayEnd = document.getElementById('replay-end');

  const page = {
    state: 'loading', // loading, running, finished, failed
    message: '',
    warnings: [],
    syncs: 0, // copies to IndexedDB finished (or given up)
    syncRequests: 0, // and asked for
    copiesKept: 0, // copies that went through
    copyFailures: 0, // copies that failed or took too long
    copyFailing: false, // the last copy failed and a retry is on its way
    stashes: 0, // synchronous stashes of the save's bytes
    lastStashMs: null, // how long the last one held the page
    stashTaken: null, // the generation of a stash found newer than IndexedDB at start
    keptAside: null, // the database unreadable records were kept aside in
    firstFrameMs: null,
    startedMs: null,
    saveDir: null,
    onGpu: false, // the game draws on the canvas with WebGL, at its device pixels
    shared: null, // the last SHARE: { link, copied }
  };
  window.nestward = page;

  // ---- Letterboxed canvas: as large as the viewport allows at 16:9, centred on black. A game
  // that draws with WebGL draws at the screen's own density: the canvas holds a device pixel for
  // each of the screen's within its CSS box.
  function fit() {
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth;
    const height = view ? view.height : window.innerHeight;
    const scale = Math.min(width / WIDTH, height / HEIGHT);
    const shownWidth = Math.max(1, Math.round(WIDTH * scale));
    const shownHeight = Math.max(1, Math.round(HEIGHT * scale));
    canvas.style.width = `${shownWidth}px`;
    canvas.style.height = `${shownHeight}px`;
    canvas.style.left = `${Math.floor((width - shownWidth) / 2)}px`;
    canvas.style.top = `${Math.floor((height - shownHeight) / 2)}px`;
    const density = window.devicePixelRatio || 1;
    const pixelsWide = page.onGpu ? Math.max(1, Math.round(shownWidth * density)) : WIDTH;
    const pixelsHigh = page.onGpu ? Math.max(1, Math.round(shownHeight * density)) : HEIGHT;
    if (canvas.width !== pixelsWide) canvas.width = pixelsWide;
    if (canvas.height !== pixelsHigh) canvas.height = pixelsHigh;
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  fit();

  // ---- Full screen where the browser allows it.
  const root = document.documentElement;
  const requestFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  function showFullscreenButton() {
    const inFullscreen = document.fullscreenElement || document.webkitFullscreenElement;
    fullscreenButton.hidden = !requestFullscreen || !!inFullscreen;
  }
  fullscreenButton.addEventListener('pointerup', (event) => {
    event.stopPropagation();
    const asked = requestFullscreen.call(root);
    if (asked && asked.catch) asked.catch(() => {});
  });
  fullscreenButton.addEventListener('pointerdown', (event) => event.stopPropagation());
  document.addEventListener('fullscreenchange', () => { showFullscreenButton(); fit(); });
  document.addEventListener('webkitfullscreenchange', () => { showFullscreenButton(); fit(); });
  showFullscreenButton();

  // ---- Sound: browsers hold every audio context until a gesture, so wake them on each one.
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Base = window[name];
    if (!Base) continue;
    window[name] = class extends Base {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  function wakeSound() {
    for (const audio of audioContexts) {
      if (audio.state === 'suspended') audio.resume().catch(() => {});
    }
  }

  // ---- One pointer: the first finger (or the left mouse button) plays, others rest until it
  // lifts. Only pointer events are read, so the mouse events a browser makes up from a touch
  // never reach the game; default actions (scroll, zoom, select, menus) are all refused.
  let activePointer = null;
  function canvasPoint(event) {
    const box = canvas.getBoundingClientRect();
    return [
      ((event.clientX - box.left) * WIDTH) / box.width,
      ((event.clientY - box.top) * HEIGHT) / box.height,
    ];
  }
  function pointerDown(event) {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    event.preventDefault();
    wakeSound();
    if (activePointer !== null || page.state !== 'running' || upright) return;
    activePointer = event.pointerId;
    const [x, y] = canvasPoint(event);
    Module._nestward_pointer(1, x, y);
  }
  function pointerUp(event) {
    if (event.pointerId !== activePointer) return;
    event.preventDefault();
    wakeSound();
    activePointer = null;
    const [x, y] = canvasPoint(event);
    Module._nestward_pointer(0, x, y);
  }
  // The page's own cards that take taps (SHARE's link, the way on after a shared run) keep
  // them from the game and keep their default actions: selecting the link, following it.
  const ownCards = [shareCard, replayEnd];
  const onOwnCard = (event) => ownCards.some((card) => card.contains(event.target));
  for (const card of ownCards) {
    for (const type of ['pointerdown', 'pointerup']) {
      card.addEventListener(type, (event) => event.stopPropagation());
    }
  }
  document.addEventListener('pointerdown', pointerDown, { passive: false });
  document.addEventListener('pointerup', pointerUp, { passive: false });
  document.addEventListener('pointercancel', pointerUp, { passive: false });
  const refuse = (event) => { if (!onOwnCard(event)) event.preventDefault(); };
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    document.addEventListener(type, (event) => {
      if (event.target !== fullscreenButton && !onOwnCard(event)) event.preventDefault();
    }, { passive: false });
  }
  for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart', 'wheel']) {
    document.addEventListener(type, refuse, { passive: false });
  }

  // ---- Pause: a hidden tab or a window without focus pauses a moving run (the game draws its
  // pause card and goes on at a tap) and holds the sound.
  function away() {
    if (page.state === 'running') Module._nestward_page_away();
  }
  function back() {
    if (page.state === 'running' && !upright) Module._nestward_page_back();
  }

  // ---- Held upright: the game pauses under a card asking for the phone to be turned (no finger
  // reaches the game through it); turned back, the game's pause card waits for a tap as after
  // any other pause.
  const turnCard = document.getElementById('turn');
  let upright = false;
  function checkUpright() {
    const nowUpright = window.innerHeight > window.innerWidth;
    if (nowUpright === upright) return;
    upright = nowUpright;
    turnCard.hidden = !upright;
    if (upright) away();
    else if (document.visibilityState === 'visible') back();
  }
  window.addEventListener('resize', checkUpright);
  window.addEventListener('orientationchange', checkUpright);
  checkUpright();
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      away();
      if (keeper) keeper.leaving();
    } else {
      back();
    }
  });
  window.addEventListener('blur', away);
  window.addEventListener('focus', back);
  window.addEventListener('pagehide', () => {
    away();
    if (keeper) keeper.leaving();
  });

  // ---- The save: a folder in the page's memory at the desktop's path, loaded from IndexedDB at
  // start and copied back after commits, with a synchronous stash for reloads (web/save_copy.js).
  let keeper = null;

  let noticeTimer = null;
  let noticeKept = false;
  function showNotice(line, kept) {
    notice.textContent = line.replace(/^nestward: (warning: )?/, '');
    notice.hidden = false;
    noticeKept = kept;
    clearTimeout(noticeTimer);
    if (!kept) noticeTimer = setTimeout(() => { notice.hidden = true; }, 8000);
  }
  function warning(line) {
    console.warn(line);
    page.warnings.push(line);
    if (!noticeKept) showNotice(line, false);
  }
  // A notice that stays up until the trouble it tells of is over.
  function keptNotice(line) {
    if (!page.warnings.includes(line)) {
      console.warn(line);
      page.warnings.push(line);
    }
    showNotice(line, true);
  }
  function clearKeptNotice() {
    if (!noticeKept) return;
    noticeKept = false;
    notice.hidden = true;
  }
  function failure(text) {
    console.error(text);
    page.state = 'failed';
    page.message = text;
    messageCard.textContent = text;
    messageCard.hidden = false;
    fullscreenButton.hidden = true;
  }

  // What the game calls (app/web/page.cpp).
  const bridge = {
    showCanvas(pixels, width, height) {
      if (!screen) screen = makeScreen(canvas);
      screen.show(pixels, width, height);
      if (page.firstFrameMs === null) page.firstFrameMs = performance.now();
    },
    screenOnGpu(onGpu) {
      page.onGpu = onGpu;
      fit();
    },
    frameDrawn() {
      if (page.firstFrameMs === null) page.firstFrameMs = performance.now();
    },
    warning,
    failure,
    started() {
      page.state = 'running';
      page.startedMs = performance.now();
      if (upright) away();
      useGameFont();
    },
    finished() {
      page.state = 'finished';
      if (keeper) keeper.leaving();
      // A shared run has been watched: the visitor may play the game itself from here.
      if (replaying) replayEnd.hidden = false;
    },
    shareRun(code) {
      const link = `${window.location.origin}${window.location.pathname}#run=${code}`;
      // Said only once the browser has said so: a refused clipboard shows the link to copy.
      const byHand = () => {
        page.shared = { link, copied: false };
        shareLink.value = link;
        shareCard.hidden = false;
        shareLink.focus();
        shareLink.select();
      };
      if (!navigator.clipboard || !navigator.clipboard.writeText) {
        byHand();
        return;
      }
      navigator.clipboard.writeText(link).then(() => {
        page.shared = { link, copied: true };
        showNotice('Link copied: send it to a friend to watch your run.', false);
      }, byHand);
    },
    committed() {
      if (keeper) keeper.committed();
    },
    openLink(url) {
      if (!/^https?:\/\//i.test(url)) return false;
      // With noopener the browser hands back no window, blocked or not.
      window.open(url, '_blank', 'noopener,noreferrer');
      return true;
    },
    mountSave(dir) {
      // The folder becomes a file system of its own: the root, or a folder the page's file
      // system already uses, cannot be one.
      const unusable = (reason) => failure(`The save folder ${dir} cannot be used in the browser (${reason}). ` +
        'Leave save-dir out of the address, or name a folder of its own, such as ?save-dir=/saves.');
      let folder;
      try {
        Module.FS.mkdirTree(dir);
        folder = Module.FS.lookupPath(dir).path;
        if (folder === '/' || /^\/(dev|proc|tmp|assets)(\/|$)/.test(folder)) {
          unusable('it is not a folder of its own');
          return;
        }
        Module.FS.mount(Module.IDBFS, {}, folder);
      } catch (error) {
        unusable(error && error.code ? error.code : String(error));
        return;
      }
      keeper = makeSaveKeeper({
        FS: Module.FS,
        dir: folder,
        warning,
        keptNotice,
        clearKeptNotice,
        page,
        commitsWritten: () => Module._nestward_commits_written(),
        foldSave: () => Module._nestward_fold_save() === 1,
      });
      keeper.load().then(() => {
        page.saveDir = folder;
        // Tests may put a save in place before the game opens it.
        if (window.nestwardBeforeStart) window.nestwardBeforeStart(Module.FS, folder);
        if (Module._nestward_start() === 0) keeper.started();
      }).catch((error) => failure(`The save could not be loaded: ${error}`));
    },
  };

  // The page's own cards speak in the game's font, from the game's own files.
  function useGameFont() {
    if (!window.FontFace || !document.fonts) return;
    for (const [file, weight] of [['DejaVuSans.ttf', 'normal'], ['DejaVuSans-Bold.ttf', 'bold']]) {
      try {
        const face = new FontFace('Nestward', Module.FS.readFile(`/assets/fonts/${file}`), { weight });
        document.fonts.add(face);
        face.load().catch(() => {});
      } catch {
        // A font the game does without: the card keeps the browser's.
      }
    }
  }

  // Test hooks: the same JSON as --report, and files of the in-page file system.
  page.report = () => JSON.parse(Module.UTF8ToString(Module._nestward_report()));
  page.readFile = (path) => Array.from(Module.FS.readFile(path));
  page.listSave = () => Module.FS.readdir(page.saveDir).filter((n) => n !== '.' && n !== '..');
  page.paused = () => Module._nestward_paused() === 1;
  page.upright = () => upright;
  page.frameTimes = () => JSON.parse(Module.UTF8ToString(Module._nestward_frame_times()));
  page.soundStates = () => audioContexts.map((audio) => audio.state);
  // Where a shown control's centre is in the page (client pixels), or null: a test's finger
  // reaches only what is on screen.
  page.controlAt = (name) => {
    const where = Module.ccall('nestward_control_centre', 'string', ['string'], [name]);
    if (!where) return null;
    const [x, y] = where.split(',').map(Number);
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / WIDTH, y: box.top + (y * box.height) / HEIGHT };
  };

  // Page arguments are the command line's options: ?scene=GamePlay&frames=600 is
  // --scene GamePlay --frames 600.
  const args = [];
  for (const [name, value] of new URLSearchParams(window.location.search)) {
    args.push(`--${name}`);
    if (value !== '') args.push(value);
  }
  // A shared run: #run=CODE plays it, on a save of its own. The game checks the code; handed over
  // as the link's own "#run=CODE", it can never name a file of the page's.
  const replaying = window.location.hash.startsWith('#run=');
  if (replaying) args.push('--replay', window.location.hash);
  document.getElementById('share-close').addEventListener('click', () => { shareCard.hidden = true; });

  // Opened as a file, the browser refuses the page its own game files.
  if (window.location.protocol === 'file:') {
    failure('This page has to be served, not opened as a file: the browser does not let a file ' +
      "page load the game. Serve the folder it is in (./scripts/play-web does, or any web server, " +
      'such as python3 -m http.server in build/web) and open the address it prints.');
    return;
  }

  function loadGame() {
    window.Module = {
      arguments: args,
      canvas,
      nestwardPage: bridge,
      // A test or a benchmark may pick how frames are drawn (NESTWARD_DISPLAY=surface: on the CPU).
      preRun: [() => {
        if (window.nestwardDisplay) Module.ENV.NESTWARD_DISPLAY = window.nestwardDisplay;
      }],
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onAbort: (what) => failure(`The game stopped: ${what}`),
    };
    const script = document.createElement('script');
    script.src = 'nestward.js';
    script.onerror = () => failure('The game could not be loaded.');
    document.body.appendChild(script);
  }

  // Holding the save, this tab knows no run is in progress: a newer version of the game that
  // was fetched in the background may take over first.
  const startGame = () => (window.nestwardApp ? window.nestwardApp.beforeStart(loadGame) : loadGame());

  // One tab plays one save: each tab has its own in-page copy of it, so a second tab would
  // overwrite the first tab's progress.
  if (navigator.locks && !replaying) {
    navigator.locks.request(SAVE_LOCK, { ifAvailable: true }, (lock) => {
      if (!lock) {
        failure('The save is in use in another tab; close that tab first.');
        return undefined;
      }
      startGame();
      return new Promise(() => {}); // held for the life of the page
    });
  } else {
    startGame();
  }
})();
