// Runs inside the game's script before main: the player's store folder lives in the browser's
// IndexedDB, read in full before the game starts and written back after every change. A visit
// the page marks as scratch (Module.shardkeepScratch: a link's bot, fast-forward, replay or
// practice scene) reads the store but never writes it back.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = Module.shardkeepSaveFolder || '/save';
  var scratch = !!Module.shardkeepScratch;
  var state = { loaded: false, syncing: false, again: false, failureSaid: false };

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('shardkeep-store');
  healStore(folder, function () {
    FS.syncfs(true, function (error) {
      if (error) {
        // Writing now could replace progress that is still in the browser's storage but could
        // not be read: the game runs, but keeps its progress for this visit only.
        console.warn('shardkeep: the saved progress could not be read from the browser storage (' + error +
                     '); progress of this visit will not be kept');
      } else {
        state.loaded = true;
      }
      removeRunDependency('shardkeep-store');
    });
  });

  // One write to IndexedDB at a time; changes made meanwhile go in the next one. Each write
  // is a single IndexedDB transaction, so the stored folder is the old one or the new one.
  function persist() {
    if (!state.loaded || scratch) return;
    if (state.syncing) { state.again = true; return; }
    state.syncing = true;
    try {
      FS.syncfs(false, written);
    } catch (error) {
      written(error);
    }
  }
  function written(error) {
    state.syncing = false;
    if (error && !state.failureSaid) {
      state.failureSaid = true;
      console.warn('shardkeep: progress could not be written to the browser storage (' + error + ')');
    }
    if (!error) state.failureSaid = false;
    if (state.again) { state.again = false; persist(); }
  }
  Module.shardkeepPersist = persist;
  Module.shardkeepPersisting = function () { return state.syncing || state.again; };
});

// How many set-aside copies of each stored file the browser keeps: the newest ones.
var SHARDKEEP_DAMAGED_COPIES_KEPT = 3;

// Before the store is read: every record of the folder's database that the file system could not
// load (not a file or folder of the store, a timestamp that is no date, contents that are no
// bytes) is set aside as `<name>.damaged-<unix time>` with what could be kept of it, like a
// damaged file; and of the set-aside copies only the newest few stay. Says what it did on the
// console, and tells the player on the page (Module.shardkeepNotice). Calls `done` in every case: a database
// that cannot be opened is the file system's to report.
function healStore(folder, done) {
  var finished = false;
  function finish() { if (!finished) { finished = true; done(); } }
  try {
    IDBFS.getDB(folder, function (error, db) {
      if (error) return finish();
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return finish();
      }
      var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var records = [];
      files.openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (cursor) {
          records.push({ key: cursor.key, value: cursor.value });
          cursor.continue();
          return;
        }
        var said = setAsideDamaged(files, folder, records).concat(pruneDamagedCopies(files, records));
        transaction.oncomplete = function () {
          said.forEach(function (line) { console.warn('shardkeep: ' + line); });
          if (said.length && Module.shardkeepNotice)
            Module.shardkeepNotice(['Some progress saved in this browser was damaged and has been set aside ' +
                                    '(the browser console says what). Saving goes on.']);
          finish();
        };
      };
      transaction.onerror = function (event) { event.preventDefault(); finish(); };
      transaction.onabort = finish;
    });
  } catch (e) {
    finish();
  }
}

// Why the file system could not load this record, or '' when it can.
function recordProblem(folder, key, value) {
  if (typeof key !== 'string' || (key !== folder && key.indexOf(folder + '/') !== 0))
    return 'a record from outside the store\'s folder';
  if (!value || typeof value !== 'object') return 'not a file record';
  if (!(value.timestamp instanceof Date) || isNaN(value.timestamp.getTime())) return 'its timestamp is no date';
  if (typeof value.mode !== 'number') return 'it has no file mode';
  if (FS.isDir(value.mode)) return '';
  if (!FS.isFile(value.mode)) return 'neither a file nor a folder';
  if (!ArrayBuffer.isView(value.contents)) return 'its contents are no bytes';
  return '';
}

// What is worth keeping of a damaged record: its bytes, else the record written out as text.
function keptBytes(value) {
  if (value && ArrayBuffer.isView(value.contents))
    return new Uint8Array(value.contents.buffer, value.contents.byteOffset, value.contents.byteLength);
  if (value && typeof value.contents === 'string') return new TextEncoder().encode(value.contents);
  var text;
  try { text = JSON.stringify(value); } catch (e) { text = undefined; }
  return new TextEncoder().encode(text === undefined ? String(value) : text);
}

function asideName(folder, key, taken) {
  var name = String(key).split('/').filter(Boolean).pop() || 'record';
  var base = folder + '/' + name.replace(/[^\w.\-]/g, '_') + '.damaged-' + Math.floor(Date.now() / 1000);
  var aside = base;
  for (var n = 1; taken[aside]; ++n) aside = base + '-' + n;
  taken[aside] = true;
  return aside;
}

function setAsideDamaged(files, folder, records) {
  var taken = {};
  records.forEach(function (r) { taken[r.key] = true; });
  var said = [];
  records.forEach(function (record) {
    var problem = recordProblem(folder, record.key, record.value);
    if (!problem) return;
    var original = String(record.key);
    var aside = asideName(folder, record.key, taken);
    files.put({ timestamp: new Date(), mode: 33188, contents: keptBytes(record.value) }, aside);
    files.delete(record.key);
    record.key = aside;
    said.push('the browser storage\'s record ' + original + ' is damaged (' + problem + '); moved it to ' + aside +
              '; saving goes on');
  });
  return said;
}

// `<file>.damaged-<unix time>[-n]`: all but the newest few of each file are removed.
function pruneDamagedCopies(files, records) {
  var copies = {};
  records.forEach(function (record) {
    var at = typeof record.key === 'string' ? record.key.lastIndexOf('.damaged-') : -1;
    if (at < 0) return;
    var of = record.key.slice(0, at);
    var stamp = record.key.slice(at + '.damaged-'.length).split('-').map(Number);
    (copies[of] = copies[of] || []).push({ key: record.key, time: stamp[0] || 0, count: stamp[1] || 0 });
  });
  var said = [];
  Object.keys(copies).forEach(function (of) {
    var list = copies[of].sort(function (a, b) { return b.time - a.time || b.count - a.count; });
    var dropped = list.slice(SHARDKEEP_DAMAGED_COPIES_KEPT);
    dropped.forEach(function (copy) { files.delete(copy.key); });
    if (dropped.length)
      said.push('removed ' + dropped.length + ' older damaged copies of ' + of + ' (the newest ' +
                SHARDKEEP_DAMAGED_COPIES_KEPT + ' stay)');
  });
  return said;
}

// SDL's audio asks for this when it creates the browser's audio context. Browsers keep sound
// off until the player touches the page: every tap, click or key resumes the context while it
// is suspended (also when the system suspended it again later), unless the page keeps it quiet
// (a hidden tab, the game's end).
function autoResumeAudioContext(context) {
  function resume() {
    if (context.state === 'suspended' && !(Module.shardkeepQuiet && Module.shardkeepQuiet())) context.resume();
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, { capture: true, passive: true });
  });
}

// SDL's audio hands each buffer to the game through dynCall, which this Emscripten only
// provides on request; the table lookup is all it needs (no 64-bit arguments pass here).
function dynCall(signature, pointer, args) {
  return getWasmTableEntry(pointer).apply(null, args || []);
}

// The game enters the browser's frame loop from deep inside its call stack and keeps using what
// those frames hold. Emscripten leaves a function by throwing through its callers, and each
// caller that can see C++ exceptions hands its stack space back on the way, so the next call
// from the browser would overwrite them. While that one throw is under way, the stack is kept
// where it is: everything the browser calls afterwards runs below the game's frames.
Module.shardkeepKeepStack = function () {
  var handBack = stackRestore;
  stackRestore = function () {};
  queueMicrotask(function () { stackRestore = handBack; });
};
