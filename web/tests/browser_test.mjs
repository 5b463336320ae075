// The web build played in Debian's chromium as a phone would: a 390 x 844 portrait touch screen at device scale
// 3. One page plays through the cases in order (each builds on the game the one before left), then reloads.
//   node --test web/tests/browser_test.mjs      (RINGFIRE_SITE, RINGFIRE_NPM_DIR, RINGFIRE_ARTIFACTS: see harness)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { StartServer } from '../serve.mjs';
import {
    kPhone, LaunchOptions, LoadPlaywright, OpenBrowser, OpenPhonePage, PutSaveCopy, SaveCopy, SetPageHidden, Settings,
    State, TapCanvasPixel, TapWidget,
    WaitForFirstFrame, WaitForState,
} from './harness.mjs';

const settings = Settings();
let session;
let phone;

function Money(state) {
    return BigInt(state.record.money);
}

describe('the web build on a phone', {concurrency: false}, () => {
    before(async () => {
        session = await OpenBrowser(settings);
        phone = await OpenPhonePage(session.browser, session.url);
    });

    after(async () => {
        if (session) await session.Close();
    });

    test('loads into a full-screen canvas at device-pixel resolution', async () => {
        const layout = await phone.page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            const rect = canvas.getBoundingClientRect();
            return {
                width: canvas.width, height: canvas.height, cssWidth: rect.width, cssHeight: rect.height,
                loadingHidden: document.getElementById('loading').hidden,
            };
        });
        assert.deepEqual(layout, {width: 1170, height: 2532, cssWidth: 390, cssHeight: 844, loadingHidden: true});
        assert.deepEqual(phone.errors, []);
    });

    test('a new game starts with 100 money and no gun', async () => {
        const state = await State(phone.page);
        assert.equal(state.record.money, '100');
        assert.equal(state.texts.money, '100');
        assert.deepEqual(state.guns, []);
        assert.equal(state.record.level, 1);
    });

    test('a tap on the buy button buys the pistol, and the first touch starts the sound', async () => {
        // A phone's browser keeps sound suspended until a gesture; headless chromium does not, so suspend it.
        const suspended = await phone.page.evaluate(async () => {
            const contexts = Object.values(AL.contexts).filter((c) => c && c.audioCtx);
            await Promise.all(contexts.map((c) => c.audioCtx.suspend()));
            return contexts.map((c) => c.audioCtx.state);
        });
        assert.deepEqual(suspended, ['suspended']);
        await TapWidget(phone.page, 'BuyButton');
        const state = await WaitForState(phone.page, (s) => s.guns.length === 1, 'the pistol to be bought');
        assert.deepEqual(state.record.powerLevels, [1]);
        assert.ok(Money(state) < 100n, `money after buying: ${state.record.money}`);
        await phone.page.waitForFunction(
            () => Object.values(AL.contexts).every((c) => !c || !c.audioCtx || c.audioCtx.state === 'running'), null,
            {timeout: 5000});
    });

    test('the pistol earns money and hurts the monster', async () => {
        const start = await State(phone.page);
        const state = await WaitForState(
            phone.page,
            (s) => Money(s) > Money(start) && s.monster !== null &&
                   (BigInt(s.monster.currentHealth) < BigInt(s.monster.fullHealth) ||
                    s.record.spawnQuantity > start.record.spawnQuantity),
            'money to rise and a monster to take damage', 40000);
        assert.ok(state.time > start.time);
    });

    test('a tap on the ground moves the collector', async () => {
        const rest = (await State(phone.page)).collector;
        assert.ok(Array.isArray(rest), 'the scene has a collector');
        // The collector jumps to the touch and soon returns: watch every frame rather than poll.
        await phone.page.evaluate(() => {
            window.collectorSeen = [];
            const watch = () => {
                window.collectorSeen.push(window.ringfireState().collector);
                if (window.collectorSeen.length < 600) requestAnimationFrame(watch);
            };
            requestAnimationFrame(watch);
        });
        // The middle of the screen, a little above the centre, is arena floor clear of the panels.
        const size = await phone.page.evaluate(() => [canvas.width, canvas.height]);
        await TapCanvasPixel(phone.page, size[0] * 0.5, size[1] * 0.45);
        const moved = await phone.page.waitForFunction(
            (newRest) => window.collectorSeen.find((p) => p && p.some((v, i) => Math.abs(v - newRest[i]) > 0.01)),
            rest, {timeout: 15000});
        const target = await moved.jsonValue();
        assert.ok(Math.abs(target[1] - rest[1]) > 1, `the collector rose to the ground: ${target} from ${rest}`);
    });

    test('the canvas follows the phone turned sideways and back', async () => {
        const canvasSize = () => phone.page.evaluate(() => [canvas.width, canvas.height]);
        await phone.page.setViewportSize({width: 844, height: 390});
        // Sideways the canvas fills the screen, the interface becomes a column on the right, and a phone this
        // short is asked to be held upright.
        await phone.page.waitForFunction(() => canvas.height === 1170, null, {timeout: 10000});
        assert.deepEqual(await canvasSize(), [2532, 1170]);
        await WaitForState(phone.page, (s) => s.rects.BuyButton[0] > 2532 - 1170 * 1080 / 1920, 'the layout to follow');
        const prompt = await phone.page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
        assert.equal(prompt, 'flex', 'the rotate prompt shows');
        await phone.page.setViewportSize(kPhone.viewport);
        await phone.page.waitForFunction(() => canvas.height === 2532, null, {timeout: 10000});
        assert.deepEqual(await canvasSize(), [1170, 2532]);
        assert.equal(await phone.page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display),
                     'none', 'upright, the prompt is gone');
    });

    test('safe areas the page measures keep the interface off the notch and the home bar', async () => {
        // What the page passes on from CSS env(safe-area-inset-*): shares of the canvas (here a notch of 5 %
        // and a home bar of 4 % of the height).
        await phone.page.evaluate(() => Module._ringfire_set_safe_insets(0, 0.05, 0, 0.04));
        try {
            const state = await WaitForState(phone.page, (s) => s.rects.AudioButton[1] >= 2532 * 0.05,
                                             'the top bar below the notch');
            const income = state.rects.IncomeButton;
            assert.ok(income[1] + income[3] <= 2532 * 0.96, `the panel above the home bar: ${income}`);
        } finally {
            await phone.page.evaluate(() => Module._ringfire_set_safe_insets(0, 0, 0, 0));
        }
    });

    test('hiding the page stops game time and showing it resumes', async () => {
        await SetPageHidden(phone.page, true);
        const hidden = await WaitForState(phone.page, (s) => s.timeScale === 0, 'time scale 0');
        await phone.page.waitForTimeout(1000);
        const later = await State(phone.page);
        assert.ok(later.frame > hidden.frame, 'frames go on while hidden');
        assert.equal(later.time, hidden.time);
        assert.equal(later.record.money, hidden.record.money);

        await SetPageHidden(phone.page, false);
        const shown = await WaitForState(phone.page, (s) => s.timeScale === 1 && s.time > later.time, 'time to run');
        // The time spent hidden is not made up in one leap.
        assert.ok(shown.time - later.time < 0.5, `time leapt by ${shown.time - later.time} s`);
    });

    // Hidden, the game stands still, so the record changes only by a touch: the sound toggle, which still works.
    async function ToggleSoundWhileHidden() {
        await SetPageHidden(phone.page, true);
        const before = await WaitForState(phone.page, (s) => s.timeScale === 0, 'time scale 0');
        await TapWidget(phone.page, 'AudioButton');
        return WaitForState(phone.page, (s) => s.record.audioOn !== before.record.audioOn, 'the sound toggle');
    }

    // From the next load on, the phone page opens hidden (its game time stands still).
    function OpenHiddenFromNowOn() {
        return phone.page.addInitScript(() => {
            Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
            Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
        });
    }

    async function ReloadHidden() {
        await OpenHiddenFromNowOn();
        await phone.page.reload();
        await WaitForFirstFrame(phone.page);
        return State(phone.page);
    }

    test('a reload right after a change keeps it (the localStorage copy written on pagehide)', async () => {
        // Reloaded at once, before the two-second IndexedDB sync comes round.
        const before = await ToggleSoundWhileHidden();
        // Leaving the page copies the save file into localStorage at once (dropped first, so the copy seen is
        // the one pagehide made, not the two-second one).
        const copied = await phone.page.evaluate(() => {
            localStorage.removeItem('ringfire.PlayerData.game');
            window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false}));
            const copy = JSON.parse(localStorage.getItem('ringfire.PlayerData.game'));
            return copy && {data: copy.data, file: btoa(String.fromCharCode(...FS.readFile('/ringfire/PlayerData.game')))};
        });
        assert.ok(copied, 'pagehide wrote a copy');
        assert.equal(copied.data, copied.file);
        const state = await ReloadHidden();
        assert.equal(state.timeScale, 0, 'a page that opens hidden starts with the game hidden');
        assert.equal(before.record.audioOn, false);
        assert.deepEqual(state.record, before.record);
        assert.equal(state.guns.length, 1);
    });

    test('a reload continues the same record from IndexedDB alone', async () => {
        const before = await ToggleSoundWhileHidden();
        // Let the two-second sync store the file, then start without the localStorage copy.
        await phone.page.waitForTimeout(2600);
        await phone.page.addInitScript(() => localStorage.clear());
        const state = await ReloadHidden();
        assert.equal(before.record.audioOn, true);
        assert.deepEqual(state.record, before.record);
    });

    test('the site installs as an app: manifest, icons and a service worker in control', async () => {
        const site = await phone.page.evaluate(async () => {
            const size = async (href) => {
                const bitmap = await createImageBitmap(await (await fetch(href)).blob());
                return `${bitmap.width}x${bitmap.height}`;
            };
            const manifestUrl = document.querySelector('link[rel=manifest]').href;
            const manifest = await (await fetch(manifestUrl)).json();
            const icons = [];
            for (const icon of manifest.icons) icons.push([icon.sizes, await size(new URL(icon.src, manifestUrl))]);
            return {
                manifest, icons, apple: await size(document.querySelector('link[rel=apple-touch-icon]').href),
                themeColor: document.querySelector('meta[name=theme-color]').content,
            };
        });
        const {name, display, orientation, theme_color: themeColor} = site.manifest;
        assert.deepEqual({name, display, orientation, themeColor},
                         {name: 'Ringfire', display: 'standalone', orientation: 'portrait', themeColor: site.themeColor});
        for (const [declared, actual] of site.icons) assert.equal(actual, declared);
        assert.deepEqual([...new Set(site.icons.map(([declared]) => declared))], ['192x192', '512x512']);
        assert.equal(site.apple, '180x180');
        // Chromium's own reading of the manifest finds nothing wrong.
        const cdp = await phone.context.newCDPSession(phone.page);
        const read = await cdp.send('Page.getAppManifest');
        assert.deepEqual(read.errors, []);
        await cdp.detach();
        await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
    });

    test('with the network off the page starts again from the service worker, and the game runs', async () => {
        const before = await State(phone.page);
        await phone.context.setOffline(true);
        try {
            await phone.page.reload();
            await WaitForFirstFrame(phone.page);
            await SetPageHidden(phone.page, false);
            const start = await State(phone.page);
            const running =
                await WaitForState(phone.page, (s) => s.time > start.time + 0.5, 'game time to run offline');
            assert.equal(running.guns.length, before.guns.length);
            assert.deepEqual(phone.errors, []);
            // Really offline: what the worker does not hold cannot be fetched (and chromium logs the failure).
            const uncached = await phone.page.evaluate(
                () => fetch('not-in-the-site.txt').then(() => 'fetched', () => 'failed'));
            assert.equal(uncached, 'failed');
            await phone.page.waitForTimeout(200);
            assert.deepEqual(phone.errors.splice(0), ['Failed to load resource: net::ERR_FAILED']);
        } finally {
            await phone.context.setOffline(false);
        }
    });

    // Writes `record` with the native save tool and returns the file's bytes and the record as it reads back.
    function NativeSaveFile(record) {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ringfire-web-'));
        try {
            const json = path.join(folder, 'record.json');
            const file = path.join(folder, 'PlayerData.game');
            fs.writeFileSync(json, JSON.stringify(record));
            execFileSync(settings.ringfire, ['save', 'write', json, file]);
            return {bytes: fs.readFileSync(file), record: ReadWithSaveTool(fs.readFileSync(file))};
        } finally {
            fs.rmSync(folder, {recursive: true});
        }
    }

    function ReadWithSaveTool(bytes) {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ringfire-web-'));
        try {
            const file = path.join(folder, 'PlayerData.game');
            fs.writeFileSync(file, bytes);
            return JSON.parse(execFileSync(settings.ringfire, ['save', 'show', file], {encoding: 'utf8'}));
        } finally {
            fs.rmSync(folder, {recursive: true});
        }
    }

    async function OpenMenu(page) {
        await page.click('#menu-button');
        await page.waitForSelector('#menu:not([hidden])');
    }

    test('the gear beside the sound button exports progress that the native save tool reads', async () => {
        await SetPageHidden(phone.page, true);
        const state = await WaitForState(phone.page, (s) => s.timeScale === 0, 'time scale 0');
        // The gear sits left of the sound button, level with it, not over it.
        const boxes = await phone.page.evaluate((sound) => {
            const canvasBox = canvas.getBoundingClientRect();
            const scale = canvasBox.width / canvas.width;
            const gear = document.getElementById('menu-button').getBoundingClientRect();
            const x = (value) => canvasBox.left + value * scale;
            const y = (value) => canvasBox.top + value * scale;
            return {gear: [gear.left, gear.top, gear.right, gear.bottom],
                    sound: [x(sound[0]), y(sound[1]), x(sound[0] + sound[2]), y(sound[1] + sound[3])]};
        }, state.rects.AudioButton);
        assert.ok(boxes.gear[2] <= boxes.sound[0] && boxes.gear[2] > boxes.sound[0] - 40, JSON.stringify(boxes));
        assert.ok(boxes.gear[1] >= boxes.sound[1] && boxes.gear[3] <= boxes.sound[3], JSON.stringify(boxes));

        const exported = Buffer.from(await phone.page.evaluate(() => ringfireExportSave()), 'base64');
        assert.deepEqual(ReadWithSaveTool(exported), state.record);
        await OpenMenu(phone.page);
        const [download] = await Promise.all([phone.page.waitForEvent('download'), phone.page.click('#export-save')]);
        assert.equal(download.suggestedFilename(), 'PlayerData.game');
        const downloaded = fs.readFileSync(await download.path());
        assert.deepEqual(downloaded, exported);
        assert.equal(await phone.page.locator('#menu').isHidden(), true);
    });

    test('imported progress replaces the game and survives a reload', async () => {
        const imported = NativeSaveFile({
            money: '987654321', basicHealth: '5000', basicBossHealth: '0', powerLevels: [3, 2, 1],
            speedLevels: [2, 2, 1], incomeLevels: [1, 1, 1], level: 7, spawnQuantity: 2, noAds: false, audioOn: true,
            levelComplete: false,
        });
        // The page starts again from the imported file (hidden, so no game time changes the record).
        await OpenHiddenFromNowOn();
        const reloaded = phone.page.waitForEvent('load');
        const base64 = imported.bytes.toString('base64');
        assert.equal(await phone.page.evaluate((text) => ringfireImportSave(text), base64), true);
        await reloaded;
        await WaitForFirstFrame(phone.page);
        assert.deepEqual((await State(phone.page)).record, imported.record);
        const state = await ReloadHidden();
        assert.deepEqual(state.record, imported.record);
        assert.equal(state.guns.length, 3);
        assert.equal(state.texts.level, 'Level 7');
    });

    test('an unreadable import is refused with a notice under the top bar, and the progress kept', async () => {
        await SetPageHidden(phone.page, true);
        const before = await WaitForState(phone.page, (s) => s.timeScale === 0, 'time scale 0');
        const fileBefore = await phone.page.evaluate(() => ringfireExportSave());
        // Through the menu's file picker, as a player would.
        await OpenMenu(phone.page);
        const [chooser] = await Promise.all([phone.page.waitForEvent('filechooser'), phone.page.click('#import-save')]);
        await chooser.setFiles({name: 'PlayerData.game', mimeType: 'application/octet-stream',
                                buffer: Buffer.from('this is not a saved game')});
        const notice = phone.page.locator('#notices .notice.import');
        await notice.waitFor({timeout: 10000});
        assert.match(await notice.textContent(), /not a Ringfire saved game.*Your progress is unchanged/);
        // It leaves the money bar and the sound button in sight.
        const noticeTop = (await notice.boundingBox()).y;
        const soundBottom = await phone.page.evaluate((sound) => {
            const box = canvas.getBoundingClientRect();
            return box.top + (sound[1] + sound[3]) * (box.width / canvas.width);
        }, before.rects.AudioButton);
        assert.ok(noticeTop >= soundBottom, `notice at ${noticeTop}, sound button down to ${soundBottom}`);
        // The close control takes it away.
        await notice.locator('button[aria-label=Close]').click();
        assert.equal(await notice.count(), 0);

        // The page function refuses damaged files and text that is not base64 alike.
        const tooLarge = Buffer.alloc(2 << 20, 1).toString('base64');
        for (const base64 of [Buffer.from(fileBefore, 'base64').subarray(0, 40).toString('base64'), '%%%', '', tooLarge]) {
            assert.equal(await phone.page.evaluate((text) => ringfireImportSave(text), base64), false,
                         base64.slice(0, 80));
        }
        const after = await State(phone.page);
        assert.deepEqual(after.record, before.record);
        assert.ok(after.frame > before.frame, 'the game goes on');
        assert.equal(await phone.page.evaluate(() => ringfireExportSave()), fileBefore);
        // Notices leave by themselves after some seconds.
        assert.ok(await notice.count() > 0);
        await phone.page.waitForFunction(() => document.querySelectorAll('#notices .notice').length === 0, null,
                                         {timeout: 12000});
        assert.equal(await phone.page.locator('#notices').isHidden(), true);
    });

    test('on a slow phone the game clock keeps its pace, and the canvas draws fewer pixels', async () => {
        // Chromium's CPU four times slower: this machine's software GPU then shows a few frames a second at the
        // phone's full resolution.
        for (const adaptiveResolution of [false, true]) {
            const slow = await OpenPhonePage(session.browser, session.url, null, undefined, {adaptiveResolution});
            try {
                const cdp = await slow.context.newCDPSession(slow.page);
                await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
                await slow.page.waitForTimeout(1500);
                const clock = () => slow.page.evaluate(() => [performance.now(), window.ringfireState().time]);
                const start = await clock();
                await slow.page.waitForTimeout(4000);
                const end = await clock();
                const rate = (end[1] - start[1]) / ((end[0] - start[0]) / 1000);
                assert.ok(rate > 0.9, `game seconds per second: ${rate} (adaptive resolution ${adaptiveResolution})`);
                const size = await slow.page.evaluate(() => [canvas.width, canvas.height]);
                if (adaptiveResolution) {
                    assert.ok(size[0] < 1170, `canvas ${size}`);
                    assert.ok(Math.abs(size[0] / size[1] - 390 / 844) < 0.01, `canvas ${size} keeps the screen's shape`);
                } else {
                    assert.deepEqual(size, [1170, 2532]);
                }
                assert.deepEqual(slow.errors, []);
            } finally {
                await slow.context.close();
            }
        }
    });

    test('a lasting phone profile can install the app, and a new build served replaces the cached one', async () => {
        // A copy of the site that the test can rebuild, and a browser profile that is not off the record
        // (chromium installs no app from an incognito context).
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ringfire-app-'));
        const site = path.join(folder, 'site');
        fs.cpSync(settings.site, site, {recursive: true});
        const server = await StartServer(site, '127.0.0.1', 0);
        const {chromium} = LoadPlaywright(settings.npmDir);
        const context = await chromium.launchPersistentContext(path.join(folder, 'profile'),
                                                               {...LaunchOptions(), ...kPhone});
        try {
            const page = context.pages()[0] || (await context.newPage());
            await page.addInitScript(() => { window.ringfireAdaptiveResolution = false; });
            await page.goto(`http://127.0.0.1:${server.address().port}/`);
            await WaitForFirstFrame(page);
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
            const cdp = await context.newCDPSession(page);
            assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
            const [oldCache] = await page.evaluate(() => caches.keys());
            assert.match(oldCache, /^ringfire-[0-9a-f]{16}$/);

            // A new build: another page script, and a worker of another build hash.
            fs.appendFileSync(path.join(site, 'ringfire_page.js'), '\nwindow.ringfireNewBuild = true;\n');
            const worker = path.join(site, 'service-worker.js');
            fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const kBuild = '[0-9a-f]+'/,
                                                                            "const kBuild = '0123456789abcdef'"));
            await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
            await page.waitForFunction(async () => {
                const names = await caches.keys();
                return names.length === 1 && names[0] === 'ringfire-0123456789abcdef';
            }, null, {timeout: 30000, polling: 200});
            await page.reload();
            await WaitForFirstFrame(page);
            assert.equal(await page.evaluate(() => window.ringfireNewBuild), true);
        } finally {
            await context.close();
            await new Promise((resolve) => server.close(resolve));
            fs.rmSync(folder, {recursive: true, force: true});
        }
    });

    test('an unreadable saved game is kept aside, the player told, and a new game starts', async () => {
        const damaged = Buffer.from('this is not a saved game');
        const other = await OpenPhonePage(session.browser, session.url, PutSaveCopy, SaveCopy(damaged));
        try {
            const state = await State(other.page);
            assert.equal(state.record.money, '100');
            assert.equal(state.notices.length, 1, JSON.stringify(state.notices));
            const shown = await other.page.evaluate(() => {
                const bar = document.getElementById('notices');
                return bar.hidden ? null : bar.textContent;
            });
            assert.equal(shown, state.notices[0]);
            const kept = await other.page.evaluate(() => {
                const name = FS.readdir('/ringfire').find((n) => n.startsWith('PlayerData.game.unreadable-'));
                return name ? Array.from(FS.readFile('/ringfire/' + name)) : null;
            });
            assert.deepEqual(kept, Array.from(damaged));
        } finally {
            await other.context.close();
        }
    });

    test('on a desktop browser a mouse click presses a button', async () => {
        const context = await session.browser.newContext({viewport: {width: 1280, height: 800}});
        try {
            await context.addInitScript(() => { window.ringfireAdaptiveResolution = false; });
            const page = await context.newPage();
            await page.goto(session.url);
            await WaitForFirstFrame(page);
            const before = await State(page);
            const rect = before.rects.AudioButton;
            const box = await page.evaluate(() => {
                const r = canvas.getBoundingClientRect();
                return {left: r.left, top: r.top, scale: r.width / canvas.width};
            });
            await page.mouse.click(box.left + (rect[0] + rect[2] / 2) * box.scale,
                                   box.top + (rect[1] + rect[3] / 2) * box.scale);
            await WaitForState(page, (s) => s.record.audioOn !== before.record.audioOn, 'the sound toggle');
        } finally {
            await context.close();
        }
    });

    test('a browser that refuses both save stores still plays and says progress will not last', async () => {
        const blocked = await OpenPhonePage(session.browser, session.url, () => {
            Object.defineProperty(window, 'indexedDB', {configurable: true, get: () => undefined});
            Storage.prototype.setItem = () => {
                throw new DOMException('storage is full', 'QuotaExceededError');
            };
        });
        try {
            const state = await State(blocked.page);
            assert.equal(state.record.money, '100');
            const shown = await blocked.page.waitForFunction(() => {
                const bar = document.getElementById('notices');
                return !bar.hidden && bar.textContent;
            }, null, {timeout: 10000});
            assert.match(await shown.jsonValue(), /progress made now is lost when the page closes/);
            assert.deepEqual(blocked.errors, []);
        } finally {
            await blocked.context.close();
        }
    });

    test('a browser without WebGL 2 gets a message instead of the game', async () => {
        const context = await session.browser.newContext(kPhone);
        try {
            await context.addInitScript(() => {
                const original = HTMLCanvasElement.prototype.getContext;
                HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
                    return type === 'webgl2' ? null : original.call(this, type, ...rest);
                };
            });
            const page = await context.newPage();
            await page.goto(session.url);
            const shown = await page.evaluate(() => ({
                error: getComputedStyle(document.getElementById('error')).display !== 'none' &&
                           document.getElementById('error').textContent,
                loading: !document.getElementById('loading').hidden,
                program: Array.from(document.scripts).some((script) => script.src.endsWith('ringfire.js')),
            }));
            assert.match(shown.error, /WebGL 2/);
            assert.deepEqual([shown.loading, shown.program], [false, false]);
        } finally {
            await context.close();
        }
    });

    test('a lost WebGL context is drawn again once the browser gives it back', async () => {
        const lose = await phone.page.evaluateHandle(() => GLctx.getExtension('WEBGL_lose_context'));
        await lose.evaluate((extension) => extension.loseContext());
        const lost = await State(phone.page);
        await phone.page.waitForTimeout(500);
        assert.ok((await State(phone.page)).frame > lost.frame, 'the game goes on without a context');
        await lose.evaluate((extension) => extension.restoreContext());
        await phone.page.waitForFunction(() => !GLctx.isContextLost(), null, {timeout: 10000});
        await phone.page.waitForTimeout(1000);
        // A drawn frame of sky, arena and panels is a large PNG; a blank canvas packs into a few kilobytes.
        const picture = await phone.page.locator('#canvas').screenshot();
        assert.ok(picture.length > 50000, `the canvas is blank after the restore (${picture.length} bytes)`);
        assert.deepEqual(phone.errors, []);
    });

    test('the phone view is kept as a screenshot, and nothing was logged as an error', async () => {
        await SetPageHidden(phone.page, false);
        await phone.page.waitForTimeout(1500);
        await phone.page.screenshot({path: path.join(settings.artifacts, 'web_phone.png')});
        assert.deepEqual(phone.errors, []);
    });
});
