// Measures the web build for README (by hand, not a test): the site's transfer size gzipped, the time from
// navigation to the first frame in headless chromium (also on an emulated slow phone: 1.6 Mbit/s, 150 ms round
// trip, CPU 4x slower), and frames per second over ten seconds with ten guns firing at the speed cap (a record
// written by the native `ringfire save write`, handed to the page as its localStorage copy), at full speed and
// with the CPU throttled 4x through the DevTools protocol.
//   node web/tests/measure.mjs [--ringfire build/app/ringfire]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {
    kPhone, OpenBrowser, OpenPhonePage, PutSaveCopy, SaveCopy, Settings, State, WaitForFirstFrame,
} from './harness.mjs';

const settings = Settings();
const ringfireIndex = process.argv.indexOf('--ringfire');
const ringfire = ringfireIndex > 0 ? process.argv[ringfireIndex + 1] : settings.ringfire;

// Gzipped, and as web/serve.mjs sends it to a browser that takes brotli.
function SiteSizes() {
    let raw = 0;
    let gzipped = 0;
    let brotli = 0;
    const files = [];
    for (const name of fs.readdirSync(settings.site).sort()) {
        const bytes = fs.readFileSync(path.join(settings.site, name));
        const packed = zlib.gzipSync(bytes, {level: 9}).length;
        const served = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 5}}).length;
        raw += bytes.length;
        gzipped += packed;
        brotli += served;
        files.push(`${name} ${bytes.length} B, ${packed} B gzipped, ${served} B brotli`);
    }
    return {raw, gzipped, brotli, files};
}

// Ten guns, all at a speed level far past the cap of 20 shots per second, with money to spare.
function TenGunSave() {
    const record = {
        money: '1000000000', basicHealth: '1000000000000', basicBossHealth: '0',
        powerLevels: Array(10).fill(1), speedLevels: Array(10).fill(200), incomeLevels: Array(10).fill(1),
        level: 1, spawnQuantity: 1, noAds: false, audioOn: true, levelComplete: false,
    };
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ringfire-measure-'));
    const file = path.join(folder, 'PlayerData.game');
    const json = path.join(folder, 'record.json');
    fs.writeFileSync(json, JSON.stringify(record));
    execFileSync(ringfire, ['save', 'write', json, file]);
    const bytes = fs.readFileSync(file);
    fs.rmSync(folder, {recursive: true});
    return SaveCopy(bytes);
}

async function FirstFrameMs(session, runs) {
    const times = [];
    for (let i = 0; i < runs; ++i) {
        const phone = await OpenPhonePage(session.browser, session.url);
        times.push(await phone.page.evaluate(() => window.ringfireFirstFrameAt));
        await phone.context.close();
    }
    return times.sort((a, b) => a - b);
}

// A mid-range phone on a slow mobile network, as chromium's DevTools emulate them.
const kSlowNetwork = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};
const kSlowCpuRate = 4;

// A fresh context (empty cache) whose page loads through the slow network on the slow CPU.
async function SlowPhoneFirstFrameMs(session, runs) {
    const times = [];
    for (let i = 0; i < runs; ++i) {
        const context = await session.browser.newContext(kPhone);
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', kSlowNetwork);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: kSlowCpuRate});
        await page.goto(session.url);
        await WaitForFirstFrame(page);
        times.push(await page.evaluate(() => window.ringfireFirstFrameAt));
        await context.close();
    }
    return times.sort((a, b) => a - b);
}

// `deviceScaleFactor` 3 is the phone; 1 shows how much of the cost is filling pixels (headless chromium
// rasterises WebGL on the CPU). `cpuRate` above 1 slows chromium's CPU that many times. `adaptiveResolution`
// false keeps the canvas at device resolution, as the page drew before it followed the frame rate.
async function FramesPerSecond(session, deviceScaleFactor, cpuRate = 1, adaptiveResolution = true) {
    const {context, page} = await OpenPhonePage(session.browser, session.url, PutSaveCopy, TenGunSave(),
                                                {deviceScaleFactor, adaptiveResolution});
    const cdp = await context.newCDPSession(page);
    if (cpuRate > 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpuRate});
    await page.waitForTimeout(cpuRate > 1 ? 6000 : 2000);  // past start-up, the first spawn and any settling
    // Script time (the program's frame: game logic and GL calls, not the rasterising) from chromium's metrics.
    await cdp.send('Performance.enable');
    const scriptSeconds = async () =>
        (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
    // Displayed frames (a slow one may run several game steps): animation frames counted by the page.
    await page.evaluate(() => {
        window.framesShown = 0;
        const count = () => {
            ++window.framesShown;
            requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
    });
    const start = await State(page);
    const startShown = await page.evaluate(() => window.framesShown);
    const startMs = await page.evaluate(() => performance.now());
    const startScript = await scriptSeconds();
    await page.waitForTimeout(10000);
    const end = await State(page);
    const endShown = await page.evaluate(() => window.framesShown);
    const endMs = await page.evaluate(() => performance.now());
    const endScript = await scriptSeconds();
    const canvasSize = await page.evaluate(() => [canvas.width, canvas.height]);
    const renderer = await page.evaluate(() => {
        const gl = document.createElement('canvas').getContext('webgl2');
        const info = gl.getExtension('WEBGL_debug_renderer_info');
        return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    });
    await context.close();
    return {
        deviceScaleFactor,
        cpuRate,
        adaptiveResolution,
        canvas: canvasSize,
        // Seconds of game time per second of wall time: 1 while the clock keeps up.
        clockRate: (end.time - start.time) / ((endMs - startMs) / 1000),
        renderer,
        guns: end.guns.length,
        realSpeeds: [...new Set(end.guns.map((gun) => gun.realSpeed))],
        fps: (endShown - startShown) / ((endMs - startMs) / 1000),
        scriptMsPerFrame: ((endScript - startScript) * 1000) / (endShown - startShown),
        objects: end.objects,
    };
}

const sizes = SiteSizes();
console.log(sizes.files.join('\n'));
console.log(`site: ${(sizes.raw / 1e6).toFixed(2)} MB, ${(sizes.gzipped / 1e6).toFixed(2)} MB gzipped, ` +
            `${(sizes.brotli / 1e6).toFixed(2)} MB brotli`);
const session = await OpenBrowser(settings);
try {
    const times = await FirstFrameMs(session, 5);
    console.log(`navigation to first frame (ms, 5 runs): ${times.map((t) => t.toFixed(0)).join(' ')}`);
    const slow = await SlowPhoneFirstFrameMs(session, 3);
    console.log(`slow phone, navigation to first frame (ms, 3 runs): ${slow.map((t) => t.toFixed(0)).join(' ')}`);
    for (const [scale, cpuRate, adaptive] of [[3, 1, true], [3, kSlowCpuRate, true], [3, 1, false],
                                              [3, kSlowCpuRate, false], [1, 1, false]]) {
        const figures = await FramesPerSecond(session, scale, cpuRate, adaptive);
        console.log(`ten guns at the cap: ${JSON.stringify(figures)}`);
    }
} finally {
    await session.Close();
}
