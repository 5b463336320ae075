// The page around the game: checks for WebGL2, loads the program, shows the loading indicator until the first
// frame, the notices, the settings menu (export and import of the saved game), installs the service worker
// that keeps the site for offline play, and shows a readable message when the game cannot run. The save folder
// and the sound glue that need the program's runtime live in ringfire_pre.js; the program itself follows the
// page's visibility.
'use strict';

(function () {
    const canvas = document.getElementById('canvas');
    const loading = document.getElementById('loading');
    const errorBox = document.getElementById('error');
    const noticeBar = document.getElementById('notices');

    function ShowError(text) {
        loading.hidden = true;
        errorBox.textContent = text;
        errorBox.style.display = 'flex';
    }

    // Probe on a throwaway canvas: a context made on the game's canvas would fix its attributes before the
    // program asks for its own.
    function HasWebGL2() {
        const gl = document.createElement('canvas').getContext('webgl2');
        if (!gl) return false;
        const lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
        return true;
    }

    if (!HasWebGL2()) {
        ShowError('Ringfire needs WebGL 2, which this browser does not offer (or has switched off). ' +
                  'Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.');
        return;
    }

    // A notice stays this long unless closed sooner; the game sends a notice again only when its list changes.
    const kNoticeSeconds = 8;

    function UpdateNoticeBar() {
        noticeBar.hidden = noticeBar.childElementCount === 0;
    }

    function AddNotice(kind, text) {
        const line = document.createElement('div');
        line.className = 'notice ' + kind;
        const words = document.createElement('span');
        words.textContent = text;
        const close = document.createElement('button');
        close.type = 'button';
        close.setAttribute('aria-label', 'Close');
        line.append(words, close);
        // A tap anywhere on the notice puts it away (the game goes on underneath either way).
        const remove = () => {
            line.remove();
            UpdateNoticeBar();
        };
        line.addEventListener('click', remove);
        setTimeout(remove, kNoticeSeconds * 1000);
        noticeBar.appendChild(line);
        UpdateNoticeBar();
    }

    function RemoveNotices(kind) {
        for (const line of noticeBar.querySelectorAll('.' + kind)) line.remove();
        UpdateNoticeBar();
    }

    let started = false;  // the first frame has run
    window.Module = {
        canvas: canvas,
        // Tests that need the canvas at device resolution set window.ringfireAdaptiveResolution = false.
        adaptiveResolution: window.ringfireAdaptiveResolution !== false,
        print: (text) => console.log(text),
        // The program's standard error carries the log; its info lines are not errors.
        printErr: (text) => (text.startsWith('ringfire info:') ? console.log(text) : console.error(text)),
        // Called by the program once its first frame is on the screen.
        onFirstFrame: () => {
            window.ringfireFirstFrameAt = performance.now();
            loading.hidden = true;
            started = true;
            PlaceOverlays();
            setInterval(PlaceOverlays, 2000);
            menuButton.hidden = false;
            RegisterServiceWorker();
        },
        onStartFailure: (text) => ShowError(text),
        // The game's notices (a save file kept aside, a failed save) come as a fresh list when it changes.
        onClearNotices: () => RemoveNotices('game'),
        onNotice: (text) => AddNotice('game', text),
        // The browser's storage refusing both save stores (ringfire_pre.js); null once one works again.
        onStorageProblem: (text) => {
            RemoveNotices('storage');
            if (text) AddNotice('storage', text);
        },
        onAbort: (what) => ShowError('Ringfire stopped: ' + what + '. Reload the page to continue.'),
    };

    // The state of the running game as JSON (frame, time, record, texts, ...), for tests and the curious;
    // null until the first frame has run.
    window.ringfireState = function () {
        if (!started) return null;
        const text = Module._ringfire_state();  // a copy the program made for us
        if (!text) return null;
        try {
            return JSON.parse(Module.UTF8ToString(text));
        } finally {
            Module._free(text);
        }
    };

    // The phone's safe areas (notch, home bar) as shares of the canvas, for the game's layout; measured
    // again whenever the page changes shape.
    const safeArea = document.getElementById('safe-area');
    function SendSafeInsets() {
        if (!started || !Module._ringfire_set_safe_insets) return;
        const style = getComputedStyle(safeArea);
        const box = canvas.getBoundingClientRect();
        if (box.width <= 0 || box.height <= 0) return;
        const inset = (side) => parseFloat(style['padding' + side]) || 0;
        Module._ringfire_set_safe_insets(inset('Left') / box.width, inset('Top') / box.height,
                                         inset('Right') / box.width, inset('Bottom') / box.height);
    }
    window.addEventListener('resize', SendSafeInsets);
    window.addEventListener('orientationchange', SendSafeInsets);
    const firstFrame = Module.onFirstFrame;
    Module.onFirstFrame = () => {
        firstFrame();
        SendSafeInsets();
    };

    // The gear sits left of the game's sound button and notices just below the top bar, wherever the game's
    // layout (which follows the screen) puts them; the game reports its buttons in canvas pixels.
    const menuButton = document.getElementById('menu-button');
    const menu = document.getElementById('menu');
    function PlaceOverlays() {
        const state = window.ringfireState();
        const sound = state && state.rects.AudioButton;
        if (!sound) return;
        const box = canvas.getBoundingClientRect();
        const scale = box.width / canvas.width;
        const size = sound[3] * scale * 0.85;
        const style = document.documentElement.style;
        style.setProperty('--menu-size', size + 'px');
        style.setProperty('--menu-left', box.left + sound[0] * scale - size * 1.25 + 'px');
        style.setProperty('--menu-top', box.top + (sound[1] + sound[3] / 2) * scale - size / 2 + 'px');
        const below = box.top + (sound[1] + sound[3]) * scale;
        style.setProperty('--menu-below', below + 8 + 'px');
        style.setProperty('--menu-right', window.innerWidth - (box.left + (sound[0] + sound[2]) * scale) + 'px');
        // Notices keep to the game's column (held sideways, the game is a column in the middle).
        style.setProperty('--notice-top', below + 12 + 'px');
        style.setProperty('--notice-left', box.left + 12 + 'px');
        style.setProperty('--notice-right', window.innerWidth - box.right + 12 + 'px');
    }
    // The game lays itself out again in the frame after a resize.
    window.addEventListener('resize', () => setTimeout(PlaceOverlays, 250));

    function ShowMenu(shown) {
        menu.hidden = !shown;
        menuButton.setAttribute('aria-expanded', String(shown));
    }
    menuButton.addEventListener('click', () => ShowMenu(menu.hidden));
    document.addEventListener('pointerdown', (event) => {
        if (!menu.hidden && !menu.contains(event.target) && !menuButton.contains(event.target)) ShowMenu(false);
    }, true);

    function ToBase64(bytes) {
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        return btoa(text);
    }

    function FromBase64(text) {
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    // The saved game as it stands in the save folder (written every frame), in base64; null before the first.
    window.ringfireExportSave = function () {
        if (!started) return null;
        const bytes = Module.readSaveFile();
        return bytes ? ToBase64(bytes) : null;
    };

    // A saved game is a few kilobytes; anything far larger is refused before it is read into memory.
    const kLargestImportBytes = 1 << 20;

    function RefuseImport(why) {
        console.warn('Ringfire: the imported file was refused: ' + why);
        AddNotice('import', 'That file is not a Ringfire saved game, so it was not imported. ' +
                                'Your progress is unchanged.');
        return false;
    }

    // Takes a saved game (base64) in place of the current one when the game's own reader accepts it, then
    // starts again from it; an unreadable file is refused with a notice and the current game goes on.
    window.ringfireImportSave = function (base64) {
        if (!started) return false;
        const text = String(base64);
        if (text.length > (kLargestImportBytes / 3) * 4 + 4) return RefuseImport('larger than a saved game can be');
        let bytes;
        try {
            bytes = FromBase64(text);
        } catch (e) {
            return RefuseImport('not base64');
        }
        return ImportBytes(bytes);
    };

    function ImportBytes(bytes) {
        const address = Module._malloc(Math.max(bytes.length, 1));
        Module.HEAPU8.set(bytes, address);
        const refusal = Module._ringfire_import_save(address, bytes.length);
        Module._free(address);
        if (refusal) {
            const why = Module.UTF8ToString(refusal);
            Module._free(refusal);
            return RefuseImport(why);
        }
        // The game has stopped and the file is in place; once both save stores hold it, start from it.
        Module.flushSave(() => location.reload());
        return true;
    }

    document.getElementById('export-save').addEventListener('click', () => {
        ShowMenu(false);
        const bytes = started && Module.readSaveFile();
        if (!bytes || bytes.length === 0) {
            AddNotice('export', 'There is no saved progress to export yet.');
            return;
        }
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
        link.download = 'PlayerData.game';
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    });

    const importFile = document.getElementById('import-file');
    document.getElementById('import-save').addEventListener('click', () => {
        ShowMenu(false);
        importFile.value = '';
        importFile.click();
    });
    importFile.addEventListener('change', async () => {
        const file = importFile.files && importFile.files[0];
        if (!file) return;
        if (file.size > kLargestImportBytes) {
            RefuseImport(file.size + ' bytes, larger than a saved game can be');
            return;
        }
        if (started) ImportBytes(new Uint8Array(await file.arrayBuffer()));
    });

    // The service worker keeps the site for playing offline and fetches a new build when one is served. It
    // is registered after the first frame so its copy of the program does not compete with the first load.
    // Browsers offer it only to secure pages: https, or http on 127.0.0.1 / localhost.
    function RegisterServiceWorker() {
        if (!('serviceWorker' in navigator)) return;
        navigator.serviceWorker.register('service-worker.js').catch(
            (error) => console.warn('Ringfire: offline play is unavailable (' + error + ')'));
    }

    const program = document.createElement('script');
    program.src = 'ringfire.js';
    program.async = true;
    program.onerror = () => ShowError('Ringfire could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(program);
})();
