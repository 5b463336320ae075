// Runs inside the program's runtime (emcc --pre-js), before main(): the save folder in IndexedDB, a
// synchronous copy of the save file in localStorage, and resuming sound on the first touch.
'use strict';

// The per-user data folder as the program sees it; main() receives it as --data-dir. The game writes
// PlayerData.game there on every frame (through a .tmp file renamed over it).
const ringfireDataDir = '/ringfire';
const ringfireSaveFile = ringfireDataDir + '/PlayerData.game';
const ringfireCopyKey = 'ringfire.PlayerData.game';
const ringfireSyncSeconds = 2;

Module['arguments'] = ['--data-dir', ringfireDataDir];

// IndexedDB writes are asynchronous and one started while the page unloads may never finish, so the file is
// also copied into localStorage, which writes at once. At start the newer of the two wins.
const RingfireSave = {
    mounted: false,  // IDBFS holds the folder
    syncing: false,
    // Each store that failed, with what went wrong, or null while it works. Either store alone keeps the
    // progress; when both fail the player is told that nothing lasts beyond the page.
    failing: {indexedDb: null, copy: null},
    lostShown: false,

    Report(store, problem) {
        const before = this.failing[store];
        this.failing[store] = problem;
        if (problem && !before) console.warn('Ringfire: ' + problem);
        const lost = Boolean(this.failing.indexedDb && this.failing.copy);
        if (lost === this.lostShown) return;
        this.lostShown = lost;
        if (Module['onStorageProblem']) {
            Module['onStorageProblem'](lost ? 'This browser does not let Ringfire save (its storage is blocked or ' +
                                                  'full): progress made now is lost when the page closes.'
                                            : null);
        }
    },

    FileTime(path) {
        try {
            return FS.stat(path).mtime.getTime();
        } catch (e) {
            return -1;  // no such file
        }
    },

    WriteCopy() {
        let bytes;
        try {
            bytes = FS.readFile(ringfireSaveFile);
        } catch (e) {
            return;  // nothing saved yet
        }
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        const copy = {savedAt: this.FileTime(ringfireSaveFile), size: bytes.length, data: btoa(text)};
        try {
            localStorage.setItem(ringfireCopyKey, JSON.stringify(copy));
            this.Report('copy', null);
        } catch (e) {
            this.Report('copy', 'the localStorage copy of the saved game could not be written (' + e + ')');
        }
    },

    // A copy that does not decode to its recorded size is ignored: it must never replace a good file.
    ReadCopy() {
        try {
            const copy = JSON.parse(localStorage.getItem(ringfireCopyKey));
            if (!copy || typeof copy.data !== 'string' || !Number.isFinite(copy.savedAt)) return null;
            const text = atob(copy.data);
            if (text.length !== copy.size || text.length === 0) return null;
            const bytes = new Uint8Array(text.length);
            for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
            return {savedAt: copy.savedAt, bytes: bytes};
        } catch (e) {
            return null;
        }
    },

    RestoreNewerCopy() {
        const copy = this.ReadCopy();
        if (!copy || copy.savedAt <= this.FileTime(ringfireSaveFile)) return;
        FS.writeFile(ringfireSaveFile, copy.bytes);
        FS.utime(ringfireSaveFile, copy.savedAt, copy.savedAt);
    },

    // Writes both stores now and calls `done` once IndexedDB holds the file (after any sync under way).
    Flush(done) {
        this.WriteCopy();
        if (!this.mounted) {
            done();
            return;
        }
        if (this.syncing) {
            setTimeout(() => this.Flush(done), 50);
            return;
        }
        this.syncing = true;
        FS.syncfs(false, (error) => {
            this.syncing = false;
            this.Report('indexedDb', error ? 'the saved game could not be stored in IndexedDB (' + error + ')' : null);
            done();
        });
    },

    Sync() {
        this.WriteCopy();
        if (!this.mounted || this.syncing) return;  // one IndexedDB sync at a time; the next tick catches up
        this.syncing = true;
        FS.syncfs(false, (error) => {
            this.syncing = false;
            this.Report('indexedDb', error ? 'the saved game could not be stored in IndexedDB (' + error + ')' : null);
        });
    },

    // Without any IndexedDB (IDBFS would stop the program over it) the folder stays in memory, and the
    // localStorage copy alone keeps the progress.
    HasIndexedDb() {
        try {
            return typeof indexedDB !== 'undefined' && Boolean(indexedDB);
        } catch (e) {
            return false;
        }
    },

    Mount() {
        FS.mkdir(ringfireDataDir);
        this.mounted = this.HasIndexedDb();
        if (this.mounted) FS.mount(IDBFS, {}, ringfireDataDir);
        addRunDependency('ringfire-save');
        const populate = this.mounted ? (done) => FS.syncfs(true, done) : (done) => done('no IndexedDB here');
        populate((error) => {
            if (error) this.Report('indexedDb', 'saved games in IndexedDB are unavailable here (' + error + ')');
            this.RestoreNewerCopy();
            removeRunDependency('ringfire-save');
            setInterval(() => this.Sync(), ringfireSyncSeconds * 1000);
            document.addEventListener('visibilitychange', () => {
                if (document.visibilityState === 'hidden') this.Sync();
            });
            window.addEventListener('pagehide', () => this.WriteCopy());
        });
    },
};

Module['preRun'] = [].concat(Module['preRun'] || [], () => RingfireSave.Mount());

// For the page's export and import (ringfire_page.js): the save file's bytes (null when there is none yet),
// and storing it in both stores before the page starts again from it.
Module['readSaveFile'] = () => {
    try {
        return FS.readFile(ringfireSaveFile);
    } catch (e) {
        return null;
    }
};
Module['flushSave'] = (done) => RingfireSave.Flush(done);

// Browsers keep audio suspended until a user gesture; touchend, pointerup and click count as one.
function RingfireResumeAudio() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (const context of Object.values(AL.contexts)) {
        if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
}
for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
    document.addEventListener(type, RingfireResumeAudio, true);
}
