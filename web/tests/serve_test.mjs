// The static server of ./play --web: serves the site folder and nothing outside it, with the types a browser
// needs to start WebAssembly, compressed (brotli or gzip) when asked.
//   node --test web/tests/serve_test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';

import { StartServer } from '../serve.mjs';

let folder;
let server;
let port;

// A raw request, so paths reach the server exactly as written (no client-side normalising of "..").
function Get(requestPath, {method = 'GET', headers = {}} = {}) {
    return new Promise((resolve, reject) => {
        const request = http.request({host: '127.0.0.1', port, path: requestPath, method, headers}, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
                                              body: Buffer.concat(chunks)}));
        });
        request.on('error', reject);
        request.end();
    });
}

describe('the site server', () => {
    before(async () => {
        folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ringfire-serve-'));
        fs.mkdirSync(path.join(folder, 'site'));
        fs.writeFileSync(path.join(folder, 'site', 'index.html'), '<!doctype html><title>Ringfire</title>');
        fs.writeFileSync(path.join(folder, 'site', 'ringfire.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
        fs.writeFileSync(path.join(folder, 'secret.txt'), 'outside the site');
        fs.writeFileSync(path.join(folder, 'site', 'big.data'), Buffer.alloc(8 << 20, 7));
        // Links planted in the site folder: out of it (a file and a folder), and one that stays inside.
        fs.symlinkSync(path.join(folder, 'secret.txt'), path.join(folder, 'site', 'out.txt'));
        fs.symlinkSync(folder, path.join(folder, 'site', 'outside'));
        fs.symlinkSync('index.html', path.join(folder, 'site', 'home.html'));
        execFileSync('mkfifo', [path.join(folder, 'site', 'fifo')]);
        server = await StartServer(path.join(folder, 'site'), '127.0.0.1', 0);
        port = server.address().port;
    });

    after(async () => {
        await new Promise((resolve) => server.close(resolve));
        fs.rmSync(folder, {recursive: true});
    });

    test('serves the page for / and the program with the WebAssembly type', async () => {
        const page = await Get('/');
        assert.equal(page.status, 200);
        assert.match(page.headers['content-type'], /^text\/html/);
        assert.equal(page.body.toString(), '<!doctype html><title>Ringfire</title>');
        const program = await Get('/ringfire.wasm');
        assert.equal(program.headers['content-type'], 'application/wasm');
        assert.deepEqual([...program.body], [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
    });

    test('compresses as the browser accepts: brotli first, else gzip, else not at all', async () => {
        const cases = [
            ['gzip, deflate', 'gzip', zlib.gunzipSync],
            ['gzip, deflate, br, zstd', 'br', zlib.brotliDecompressSync],
            ['identity', undefined, (body) => body],
        ];
        for (const [accepted, encoding, unpack] of cases) {
            const packed = await Get('/index.html', {headers: {'accept-encoding': accepted}});
            assert.equal(packed.headers['content-encoding'], encoding, accepted);
            assert.equal(unpack(packed.body).toString(), '<!doctype html><title>Ringfire</title>', accepted);
        }
    });

    test('nothing outside the site folder, however the path is spelled', async () => {
        for (const escape of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2e%2e%2fsecret.txt',
                              '/site/../../secret.txt', '/missing.js', '/out.txt', '/outside/secret.txt',
                              '/fifo']) {
            const response = await Get(escape);
            assert.equal(response.status, 404, escape);
            assert.ok(!response.body.toString().includes('outside the site'), escape);
        }
    });

    test('a link that stays inside the site folder is served', async () => {
        const page = await Get('/home.html');
        assert.equal(page.status, 200);
        assert.equal(page.body.toString(), '<!doctype html><title>Ringfire</title>');
    });

    test('malformed paths get 400 and the server keeps answering', async () => {
        for (const bad of ['/%00', '/index.html%00.js', '/%zz', '/%', '/%e0%a4%a']) {
            assert.equal((await Get(bad)).status, 400, bad);
        }
        assert.equal((await Get('/')).status, 200);
    });

    test('downloads the client abandons close their file', async () => {
        const openFiles = () => fs.readdirSync('/proc/self/fd').length;
        const before = openFiles();
        for (let i = 0; i < 40; ++i) {
            await new Promise((resolve) => {
                const socket = net.connect(port, '127.0.0.1', () => socket.write('GET /big.data HTTP/1.1\r\nHost: x\r\n\r\n'));
                socket.once('data', () => {
                    socket.destroy();
                    resolve();
                });
            });
        }
        // The server notices each closed socket on its next turn of the event loop.
        for (let wait = 0; wait < 50 && openFiles() > before + 2; ++wait) {
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
        assert.ok(openFiles() <= before + 2, `${openFiles() - before} descriptors left open`);
        assert.equal((await Get('/')).status, 200);
    });

    test('answers only GET and HEAD', async () => {
        assert.equal((await Get('/', {method: 'POST'})).status, 405);
        const head = await Get('/', {method: 'HEAD'});
        assert.equal(head.status, 200);
        assert.equal(head.body.length, 0);
    });
});
