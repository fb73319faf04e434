'use strict';

// The save's copies in the browser. The game plays a folder in the page's memory; this module
// loads that folder from IndexedDB at start and copies it back after the game's commits, and
// keeps a stash of the save's bytes in localStorage, written synchronously, for a reload or a
// closed tab that comes before a copy has finished.
//
// IndexedDB holds the folder as Emscripten's IDBFS lays it out (one database named after the
// folder, one record per file or folder under its path: { timestamp, mode, contents }), so saves
// kept by earlier builds open as they are. One more record, under a key that is no path, says
// which commit the copy holds; the stash says the same of itself, and at start the newer wins.
//
// What cannot be read is never written over: the stored records are copied aside whole into a
// database of their own name (as the desktop's save.db.corrupt-<time>), the unreadable ones are
// left out of the folder, and the game goes on with the rest.
// eslint-disable-next-line no-unused-vars
function makeSaveKeeper({ FS, dir, warning, keptNotice, clearKeptNotice, page, commitsWritten, foldSave }) {
  const DB_VERSION = 21; // IDBFS's
  const STORE = 'FILE_DATA';
  const COPY_KEY = 'nestward:copy';
  const STASH_KEY = `nestward-stash:${dir}`;
  const COPY_EVERY_MS = 1000;
  const COPY_TIME_LIMIT_MS = 5000;
  const RETRY_FIRST_MS = 1000;
  const RETRY_MOST_MS = 5000;

  let db = null;
  let readOnly = false; // the stored copy could not be read: never write over it
  let generation = 0; // of the newest commit this page holds
  let generationBase = 0;
  let commitsSeen = 0;
  let copied = new Map(); // path -> timestamp (ms) of what IndexedDB holds
  let copying = false;
  let copyAgain = false;
  let askedAhead = false; // the next copy was counted as asked for while the last one ran
  let copyTimer = null;
  let lastCopyStart = -Infinity;
  let lastCommitAt = -Infinity;
  let retryMs = RETRY_FIRST_MS;
  let failing = false;

  const request = (made) => new Promise((resolve, reject) => {
    made.onsuccess = () => resolve(made.result);
    made.onerror = (event) => {
      event.preventDefault();
      event.stopPropagation();
      reject(made.error);
    };
  });
  const finished = (transaction) => new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = (event) => event.preventDefault();
    transaction.onabort = () => reject(transaction.error || new Error('the copy was stopped'));
  });

  function openDatabase(name) {
    const opening = indexedDB.open(name, DB_VERSION);
    opening.onupgradeneeded = () => {
      const made = opening.result;
      const store = made.objectStoreNames.contains(STORE)
        ? opening.transaction.objectStore(STORE)
        : made.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    return request(opening);
  }

  // Why a stored record cannot be a file or folder of the save, or null when it can.
  function problemOf(key, value, folders) {
    if (typeof key !== 'string' || !key.startsWith(`${dir}/`)) return 'it is not in the save folder';
    if (!value || typeof value !== 'object') return 'it holds no file';
    if (!(value.timestamp instanceof Date) || !Number.isFinite(value.timestamp.getTime())) {
      return 'its time is not a date';
    }
    if (typeof value.mode !== 'number' || !(FS.isDir(value.mode) || FS.isFile(value.mode))) {
      return `its mode (${String(value.mode)}) is neither a file's nor a folder's`;
    }
    if (FS.isFile(value.mode) && !(value.contents instanceof Uint8Array)) return 'it holds no bytes';
    const parent = key.slice(0, key.lastIndexOf('/'));
    if (parent !== dir && !folders.has(parent)) return 'its folder has no record';
    return null;
  }

  // Each record on its own: one that fails to read hides none of the others.
  async function readRecords(store) {
    const keys = await request(store.getAllKeys());
    return Promise.all(keys.map((key) => request(store.get(key)).then(
      (value) => ({ key, value }),
      (error) => ({ key, problem: `it cannot be read (${error && error.name ? error.name : error})` }),
    )));
  }

  function putInFolder(key, value) {
    if (FS.isDir(value.mode)) {
      FS.mkdirTree(key, value.mode);
    } else {
      FS.writeFile(key, value.contents);
    }
    FS.chmod(key, value.mode);
    FS.utime(key, value.timestamp.getTime(), value.timestamp.getTime());
  }

  async function keepAside(records, unusable) {
    const aside = `${dir}/save.db.corrupt-${Math.floor(Date.now() / 1000)}`;
    const asideDb = await openDatabase(aside);
    try {
      const transaction = asideDb.transaction(STORE, 'readwrite');
      const store = transaction.objectStore(STORE);
      for (const { key, value } of records) {
        if (value !== undefined) store.put(value, key);
      }
      await finished(transaction);
    } finally {
      asideDb.close();
    }
    // Only once they are kept aside do the unusable records leave the save's own database.
    const transaction = db.transaction(STORE, 'readwrite');
    const store = transaction.objectStore(STORE);
    for (const { key } of unusable) store.delete(key);
    await finished(transaction);
    return aside;
  }

  function readStash() {
    try {
      const stash = JSON.parse(localStorage.getItem(STASH_KEY) || 'null');
      if (stash && Number.isFinite(stash.generation) && stash.files && typeof stash.files === 'object') {
        return stash;
      }
    } catch (error) {
      // An unreadable stash is no newer than anything.
    }
    return null;
  }

  function folderFiles(folder = dir, found = []) {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = `${folder}/${name}`;
      const stat = FS.stat(path);
      found.push({ path, mode: stat.mode, time: stat.mtime.getTime() });
      if (FS.isDir(stat.mode)) folderFiles(path, found);
    }
    return found;
  }

  const toBase64 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
  const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

  function takeStash(stash) {
    for (const entry of folderFiles().reverse()) {
      if (FS.isDir(entry.mode)) FS.rmdir(entry.path); else FS.unlink(entry.path);
    }
    for (const [name, bytes] of Object.entries(stash.files)) {
      const path = `${dir}/${name}`;
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, fromBase64(bytes));
    }
  }

  // Reads the stored save into the folder, record by record, then takes the stash if it is newer.
  async function load() {
    let copyRecord = null;
    try {
      db = await openDatabase(dir);
      const records = await readRecords(db.transaction(STORE, 'readonly').objectStore(STORE));
      records.sort((a, b) => (String(a.key) < String(b.key) ? -1 : 1));
      const folders = new Set();
      const unusable = [];
      for (const record of records) {
        if (record.key === COPY_KEY) {
          copyRecord = record.value;
          continue;
        }
        let problem = record.problem || problemOf(record.key, record.value, folders);
        if (!problem) {
          try {
            putInFolder(record.key, record.value);
          } catch (error) {
            problem = `it cannot be put in the folder (${error.code || error.message || error})`;
          }
        }
        if (problem) {
          unusable.push({ key: record.key, problem });
        } else {
          if (FS.isDir(record.value.mode)) folders.add(record.key);
          copied.set(record.key, record.value.timestamp.getTime());
        }
      }
      if (unusable.length) {
        const named = unusable.map(({ key, problem }) => `${String(key).replace(`${dir}/`, '')}: ${problem}`);
        let aside;
        try {
          aside = await keepAside(records, unusable);
        } catch (error) {
          readOnly = true;
          keptNotice(`nestward: warning: the browser's storage holds records of the save that cannot be read (${named.join('; ')}), and they could not be kept aside (${error}); playing on without saving, and the stored save is left as it is`);
        }
        if (aside) {
          const saveLost = unusable.some(({ key }) => key === `${dir}/save.db`);
          page.keptAside = aside;
          warning(`nestward: warning: some records of the save in the browser's storage cannot be read (${named.join('; ')}); every record is kept aside in the browser's storage as ${aside}, and ${saveLost ? 'the game starts with an empty save' : 'the game goes on with the rest'}`);
        }
      }
    } catch (error) {
      readOnly = true;
      keptNotice(`nestward: warning: the browser's storage could not be read (${error}); playing on without saving, and the stored save is left as it is`);
    }
    const stored = copyRecord && Number.isFinite(copyRecord.generation) ? copyRecord.generation : 0;
    const stash = readStash();
    generationBase = stored;
    if (stash && stash.generation > stored) {
      try {
        takeStash(stash);
        generationBase = stash.generation;
        page.stashTaken = stash.generation;
      } catch (error) {
        warning(`nestward: warning: the save's stash in this browser could not be used (${error})`);
      }
    } else if (stash) {
      localStorage.removeItem(STASH_KEY);
    }
    generation = generationBase;
  }

  function noteCommits() {
    const commits = commitsWritten();
    if (commits !== commitsSeen) {
      commitsSeen = commits;
      generation = generationBase + commits;
      return true;
    }
    return false;
  }

  // The committed save's bytes, written at once; small because the log is folded in first.
  function stash() {
    const started = performance.now();
    noteCommits();
    if (!foldSave()) return;
    noteCommits();
    const files = {};
    for (const entry of folderFiles()) {
      if (FS.isFile(entry.mode)) files[entry.path.slice(dir.length + 1)] = toBase64(FS.readFile(entry.path));
    }
    try {
      localStorage.setItem(STASH_KEY, JSON.stringify({ generation, files }));
      page.stashes += 1;
      page.lastStashMs = performance.now() - started;
    } catch (error) {
      warning(`nestward: warning: the save could not be stashed in this browser (${error})`);
    }
  }

  // One copy: the changed files are read now, in one piece, so the copy holds one commit's state
  // whatever frames run while IndexedDB works.
  async function copyOnce() {
    // The log folded into the save file first: what is copied is then the small file, not a log
    // that grows by a page each commit (megabytes in a first flight, cloned whole every second).
    if (foldSave()) noteCommits();
    const carried = generation;
    const now = new Map();
    const changed = [];
    for (const entry of folderFiles()) {
      now.set(entry.path, entry.time);
      if (copied.get(entry.path) === entry.time) continue;
      const value = { timestamp: new Date(entry.time), mode: entry.mode };
      if (FS.isFile(entry.mode)) value.contents = FS.readFile(entry.path);
      changed.push([entry.path, value]);
    }
    if (!db) db = await openDatabase(dir);
    const transaction = db.transaction(STORE, 'readwrite');
    const store = transaction.objectStore(STORE);
    const keys = store.getAllKeys();
    keys.onsuccess = () => {
      for (const key of keys.result) {
        if (typeof key === 'string' && key.startsWith(`${dir}/`) && !now.has(key)) store.delete(key);
      }
      for (const [path, value] of changed) store.put(value, path);
      store.put({ generation: carried }, COPY_KEY);
    };
    let limit;
    const timedOut = new Promise((resolve, reject) => {
      limit = setTimeout(() => {
        try {
          transaction.abort();
        } catch (error) {
          // Already over.
        }
        reject(new Error(`no answer within ${COPY_TIME_LIMIT_MS / 1000} s`));
      }, COPY_TIME_LIMIT_MS);
    });
    try {
      await Promise.race([finished(transaction), timedOut]);
    } catch (error) {
      // The browser may have closed the connection (it does on a full disk), and what the stored
      // copy holds is no longer known: the next copy opens it afresh and writes every file.
      try {
        db.close();
      } catch (closing) {
        // Closed already.
      }
      db = null;
      copied = new Map();
      throw error;
    } finally {
      clearTimeout(limit);
    }
    copied = now;
    const stashed = readStash();
    if (stashed && stashed.generation <= carried) localStorage.removeItem(STASH_KEY);
  }

  function startCopy() {
    copyTimer = null;
    if (readOnly) return;
    if (copying) {
      // Asked for now, and made once the copy under way is over.
      if (!copyAgain) page.syncRequests += 1;
      copyAgain = true;
      askedAhead = true;
      return;
    }
    noteCommits();
    copying = true;
    lastCopyStart = performance.now();
    if (!askedAhead) page.syncRequests += 1;
    askedAhead = false;
    copyOnce().then(() => {
      retryMs = RETRY_FIRST_MS;
      page.copiesKept += 1;
      if (failing) {
        failing = false;
        page.copyFailing = false;
        clearKeptNotice();
      }
    }, (error) => {
      page.copyFailures += 1;
      failing = true;
      page.copyFailing = true;
      keptNotice(`nestward: warning: the save could not be copied to the browser's storage (${error && error.message ? error.message : error}); trying again, and this tab keeps every change meanwhile`);
      copyAgain = true;
    }).finally(() => {
      copying = false;
      page.syncs += 1;
      if (!copyAgain) return;
      copyAgain = false;
      const wait = failing ? retryMs : Math.max(0, lastCopyStart + COPY_EVERY_MS - performance.now());
      if (failing) retryMs = Math.min(retryMs * 2, RETRY_MOST_MS);
      schedule(wait);
    });
  }

  function schedule(wait) {
    if (copyTimer !== null) return;
    copyTimer = setTimeout(startCopy, wait);
  }

  return {
    load,
    // After a frame whose end-of-frame commit wrote: the first commit after a quiet second is
    // stashed and copied at once, later ones at most once a second, and the last one always.
    committed() {
      const now = performance.now();
      const quiet = now - lastCommitAt >= COPY_EVERY_MS;
      lastCommitAt = now;
      if (readOnly) return;
      if (quiet) {
        stash();
        if (copyTimer !== null) {
          clearTimeout(copyTimer);
          copyTimer = null;
        }
        startCopy();
      } else {
        schedule(Math.max(0, lastCopyStart + COPY_EVERY_MS - now));
      }
    },
    // The page is hidden or left: the stash now, and a copy at once.
    leaving() {
      if (readOnly) return;
      stash();
      if (copyTimer !== null) {
        clearTimeout(copyTimer);
        copyTimer = null;
      }
      startCopy();
    },
    started() {
      commitsSeen = 0;
      noteCommits();
      startCopy();
    },
  };
}
