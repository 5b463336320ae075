// A small static file server for the built site (build-web/site). It serves only regular files whose real
// path lies inside that folder (a symlink out of it is refused), only with GET and HEAD, and binds 127.0.0.1 unless told to use the machine's network address.
//
//   node web/serve.mjs --root build-web/site [--port 8080] [--lan]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import stream from 'node:stream';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.json': 'application/json',
};

/// The first IPv4 address of a network interface that is up and not the loopback, or null.
export function LanAddress() {
    for (const addresses of Object.values(os.networkInterfaces())) {
        for (const address of addresses || []) {
            if (address.family === 'IPv4' && !address.internal) return address.address;
        }
    }
    return null;
}

class BadRequest extends Error {}

function Inside(root, file) {
    return file === root || file.startsWith(root + path.sep);
}

// Maps a request path to a file name under root, or null when it would leave root. A path that is not a
// well-formed URL path (a bad percent escape, a NUL byte) is a BadRequest.
function ResolveName(root, requestUrl) {
    let pathname;
    try {
        pathname = decodeURIComponent(new URL(requestUrl, 'http://site').pathname);
    } catch (e) {
        throw new BadRequest('malformed path');
    }
    if (pathname.includes('\0')) throw new BadRequest('NUL in path');
    if (pathname.endsWith('/')) pathname += 'index.html';
    const file = path.resolve(root, '.' + pathname);
    return Inside(root, file) ? file : null;
}

// Opens a regular file whose real path lies under realRoot; null for anything else. The open neither follows
// a last symlink swapped in after the check nor blocks on a FIFO, and the type is checked on the open file.
async function OpenRealFile(realRoot, file) {
    let real;
    try {
        real = await fs.promises.realpath(file);
    } catch (e) {
        return null;
    }
    if (!Inside(realRoot, real)) return null;
    let handle;
    try {
        handle = await fs.promises.open(real, fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW |
                                                  fs.constants.O_NONBLOCK);
    } catch (e) {
        return null;
    }
    try {
        const stats = await handle.stat();
        if (stats.isFile()) return {handle, stats};
    } catch (e) {
        // fall through to close
    }
    await handle.close();
    return null;
}

function Answer(response, status, text) {
    response.writeHead(status, {'content-type': 'text/plain'}).end(text + '\n');
}

async function Serve(base, realBase, request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.writeHead(405, {'allow': 'GET, HEAD'}).end();
        return;
    }
    let name;
    try {
        name = ResolveName(base, request.url);
    } catch (error) {
        if (error instanceof BadRequest) return Answer(response, 400, 'bad request');
        throw error;
    }
    const opened = name && (await OpenRealFile(realBase, name));
    if (!opened) return Answer(response, 404, 'not found');
    const {handle, stats} = opened;
    // Gzip roughly halves the program on the way to a phone; brotli (at a quality quick enough to compress on
    // the fly) takes a tenth more off.
    const accepted = request.headers['accept-encoding'] || '';
    const encoding = /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : null;
    const headers = {
        'content-type': kTypes[path.extname(name)] || 'application/octet-stream',
        // The site is rebuilt in place; a phone must not keep an old program next to a new page.
        'cache-control': 'no-cache',
        'vary': 'accept-encoding',
    };
    if (encoding) {
        headers['content-encoding'] = encoding;
    } else {
        headers['content-length'] = stats.size;
    }
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
        await handle.close();
        response.end();
        return;
    }
    // pipeline destroys every stage when any of them ends early, so a client that goes away closes the file.
    const stages = [handle.createReadStream()];
    const quick = {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 5}};
    if (encoding === 'br') stages.push(zlib.createBrotliCompress(quick));
    if (encoding === 'gzip') stages.push(zlib.createGzip());
    stages.push(response);
    stream.pipeline(stages, () => {});
}

/// Starts serving `root`; resolves to the listening server (port 0 picks a free port).
export async function StartServer(root, host, port) {
    const base = path.resolve(root);
    const realBase = await fs.promises.realpath(base);
    const server = http.createServer((request, response) => {
        Serve(base, realBase, request, response).catch(() => {
            if (response.headersSent) {
                response.destroy();
            } else {
                Answer(response, 500, 'server error');
            }
        });
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => resolve(server));
    });
}

function ParseArguments(argv) {
    const options = {root: null, port: 8080, lan: false};
    for (let i = 0; i < argv.length; ++i) {
        const arg = argv[i];
        if (arg === '--root' && i + 1 < argv.length) {
            options.root = argv[++i];
        } else if (arg === '--port' && i + 1 < argv.length) {
            const port = Number(argv[++i]);
            if (!Number.isInteger(port) || port < 0 || port > 65535) {
                throw new Error(`--port wants a number from 0 to 65535, not "${argv[i]}"`);
            }
            options.port = port;
        } else if (arg === '--lan') {
            options.lan = true;
        } else {
            throw new Error(`unknown argument "${arg}" (use --root DIR [--port N] [--lan])`);
        }
    }
    if (!options.root) throw new Error('--root DIR is required');
    return options;
}

async function Main() {
    let options;
    try {
        options = ParseArguments(process.argv.slice(2));
    } catch (error) {
        console.error(`serve: ${error.message}`);
        process.exit(2);
    }
    if (!fs.existsSync(path.join(options.root, 'index.html'))) {
        console.error(`serve: ${options.root} holds no index.html; build the site first (./play --web)`);
        process.exit(1);
    }
    let host = '127.0.0.1';
    if (options.lan) {
        host = LanAddress();
        if (!host) {
            console.error('serve: --lan found no network address on this machine (is it connected?)');
            process.exit(1);
        }
    }
    try {
        const server = await StartServer(options.root, host, options.port);
        const url = `http://${host}:${server.address().port}/`;
        console.log(`Ringfire is served at ${url}  (Ctrl+C stops)`);
        if (options.lan) console.log('Open that address on a phone on the same network.');
    } catch (error) {
        console.error(`serve: cannot listen on ${host}:${options.port}: ${error.message}`);
        process.exit(1);
    }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) Main();
