// The page around the game: checks for WebGL2, loads the program, shows the loading indicator until the first
// frame, the notice bar, and a readable message when the game cannot run. The save folder and the sound glue
// that need the program's runtime live in ringfire_pre.js; the program itself follows the page's visibility.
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

    function AddNotice(kind, text) {
        const line = document.createElement('div');
        line.className = kind;
        line.textContent = text;
        noticeBar.appendChild(line);
        noticeBar.hidden = false;
    }

    // A tap on the notice bar puts it away (the game goes on underneath either way).
    noticeBar.addEventListener('click', () => { noticeBar.hidden = true; });

    let started = false;  // the first frame has run
    window.Module = {
        canvas: canvas,
        print: (text) => console.log(text),
        // The program's standard error carries the log; its info lines are not errors.
        printErr: (text) => (text.startsWith('ringfire info:') ? console.log(text) : console.error(text)),
        // Called by the program once its first frame is on the screen.
        onFirstFrame: () => {
            window.ringfireFirstFrameAt = performance.now();
            loading.hidden = true;
            started = true;
        },
        onStartFailure: (text) => ShowError(text),
        // The game's notices (a save file kept aside, a failed save) come as a fresh list when it changes.
        onClearNotices: () => {
            for (const line of noticeBar.querySelectorAll('.game')) line.remove();
            noticeBar.hidden = noticeBar.childElementCount === 0;
        },
        onNotice: (text) => AddNotice('game', text),
        // The browser's storage refusing both save stores (ringfire_pre.js); null once one works again.
        onStorageProblem: (text) => {
            for (const line of noticeBar.querySelectorAll('.storage')) line.remove();
            if (text) AddNotice('storage', text);
            noticeBar.hidden = noticeBar.childElementCount === 0;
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

    const program = document.createElement('script');
    program.src = 'ringfire.js';
    program.async = true;
    program.onerror = () => ShowError('Ringfire could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(program);
})();
