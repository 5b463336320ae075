// Shared by the browser test and the measurements: installs playwright-core (no browser download), finds
// Debian's chromium on PATH, serves the built site on 127.0.0.1 and opens it in a phone-sized touch context.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { StartServer } from '../serve.mjs';

const kWebDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

/// The phone the tests pretend to be: a 390 x 844 CSS-pixel portrait screen at 3 device pixels per CSS pixel.
export const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

/// Installs web/package-lock.json's playwright-core into `npmDir` (once) and loads it.
export function LoadPlaywright(npmDir) {
    fs.mkdirSync(npmDir, {recursive: true});
    const lock = fs.readFileSync(path.join(kWebDir, 'package-lock.json'));
    const installedLock = path.join(npmDir, 'package-lock.json');
    const upToDate = fs.existsSync(path.join(npmDir, 'node_modules', 'playwright-core', 'package.json')) &&
                     fs.existsSync(installedLock) && fs.readFileSync(installedLock).equals(lock);
    if (!upToDate) {
        fs.copyFileSync(path.join(kWebDir, 'package.json'), path.join(npmDir, 'package.json'));
        fs.writeFileSync(installedLock, lock);
        execFileSync('npm', ['ci', '--no-audit', '--no-fund', '--loglevel=error'],
                     {cwd: npmDir, stdio: ['ignore', 'inherit', 'inherit']});
    }
    return createRequire(path.join(npmDir, 'package.json'))('playwright-core');
}

/// The chromium to drive: $RINGFIRE_CHROMIUM, else chromium (or chromium-browser) found on PATH.
export function FindChromium() {
    if (process.env.RINGFIRE_CHROMIUM) return process.env.RINGFIRE_CHROMIUM;
    for (const name of ['chromium', 'chromium-browser']) {
        for (const folder of (process.env.PATH || '').split(path.delimiter)) {
            const candidate = path.join(folder, name);
            try {
                fs.accessSync(candidate, fs.constants.X_OK);
                return candidate;
            } catch (e) {
                // not in this folder
            }
        }
    }
    throw new Error('chromium is not on PATH; run scripts/setup (or set RINGFIRE_CHROMIUM)');
}

/// What the test needs from its environment (set by tests/web/CMakeLists.txt), with defaults for a manual run.
export function Settings() {
    const root = path.resolve(kWebDir, '..');
    return {
        site: process.env.RINGFIRE_SITE || path.join(root, 'build-web', 'site'),
        npmDir: process.env.RINGFIRE_NPM_DIR || path.join(root, 'build-web', 'npm'),
        artifacts: process.env.RINGFIRE_ARTIFACTS || path.join(root, 'build-web'),
        ringfire: process.env.RINGFIRE_EXE || path.join(root, 'build', 'app', 'ringfire'),
    };
}

/// How chromium is launched: Debian's, and kept from trying to reach its own services (there is no network).
export function LaunchOptions() {
    return {
        executablePath: FindChromium(),
        args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
               '--disable-quic'],
    };
}

/// Serves the site and launches chromium; `Close()` ends both.
export async function OpenBrowser(settings) {
    if (!fs.existsSync(path.join(settings.site, 'ringfire.wasm'))) {
        throw new Error(`no site in ${settings.site}; build it with ./play --web --no-serve`);
    }
    const {chromium} = LoadPlaywright(settings.npmDir);
    const server = await StartServer(settings.site, '127.0.0.1', 0);
    const browser = await chromium.launch(LaunchOptions());
    return {
        browser,
        url: `http://127.0.0.1:${server.address().port}/`,
        async Close() {
            await browser.close();
            await new Promise((resolve) => server.close(resolve));
        },
    };
}

/// A page of the game in a new phone context, with what it logged collected in `errors`. `initScript` (with
/// `initArgument`) runs in the page before the program on every load, e.g. to lay a saved game in storage;
/// `contextOptions` change the phone (e.g. its deviceScaleFactor). The canvas stays at device resolution
/// unless `contextOptions.adaptiveResolution` is true (this machine's software GPU would lower it at once).
export async function OpenPhonePage(browser, url, initScript = null, initArgument = undefined, contextOptions = {}) {
    const {adaptiveResolution = false, ...options} = contextOptions;
    const context = await browser.newContext({...kPhone, ...options});
    if (!adaptiveResolution) await context.addInitScript(() => { window.ringfireAdaptiveResolution = false; });
    if (initScript) await context.addInitScript(initScript, initArgument);
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(url);
    await WaitForFirstFrame(page);
    return {context, page, errors};
}

/// The localStorage copy of a save file, as web/ringfire_pre.js writes it (the newer of it and IndexedDB wins).
export function SaveCopy(newBytes, newSavedAt = Date.now()) {
    return {key: 'ringfire.PlayerData.game',
            value: JSON.stringify({savedAt: newSavedAt, size: newBytes.length, data: newBytes.toString('base64')})};
}

/// An init script for OpenPhonePage that lays a SaveCopy in localStorage.
export function PutSaveCopy(newCopy) {
    localStorage.setItem(newCopy.key, newCopy.value);
}

export async function WaitForFirstFrame(page) {
    await page.waitForFunction(() => window.ringfireFirstFrameAt !== undefined && window.ringfireState() !== null,
                               null, {timeout: 60000});
}

export function State(page) {
    return page.evaluate(() => window.ringfireState());
}

/// Polls the state until `predicate(state)` holds; returns that state, or throws with the last one seen.
export async function WaitForState(page, predicate, what, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    let state = null;
    while (Date.now() < end) {
        state = await State(page);
        if (state && predicate(state)) return state;
        await page.waitForTimeout(100);
    }
    throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state).slice(0, 2000)}`);
}

/// Touches the centre of a widget for real: its `rects` entry is in canvas pixels, the touch in CSS pixels.
export async function TapWidget(page, name) {
    const state = await State(page);
    const rect = state.rects[name];
    if (!rect) throw new Error(`the state has no rect for ${name}`);
    await TapCanvasPixel(page, rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
}

/// Touches the screen at a point given in canvas pixels (origin top left).
export async function TapCanvasPixel(page, x, y) {
    const box = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const r = canvas.getBoundingClientRect();
        return {left: r.left, top: r.top, scaleX: r.width / canvas.width, scaleY: r.height / canvas.height};
    });
    await page.touchscreen.tap(box.left + x * box.scaleX, box.top + y * box.scaleY);
}

/// Makes the page report itself hidden or visible, as a switch of tab or the phone's home button does.
/// Headless chromium never hides a page by itself, so the document's visibility is overridden.
export async function SetPageHidden(page, hidden) {
    await page.evaluate((newHidden) => {
        const state = newHidden ? 'hidden' : 'visible';
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => state});
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => newHidden});
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
}
