// A small static file server for the built site (build-web/site). It serves only files inside that folder,
// only with GET and HEAD, and binds 127.0.0.1 unless told to use the machine's network address.
//
//   node web/serve.mjs --root build-web/site [--port 8080] [--lan]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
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

// Maps a request path to a file under root, or null when it would leave root.
function ResolveFile(root, requestUrl) {
    let pathname;
    try {
        pathname = decodeURIComponent(new URL(requestUrl, 'http://site').pathname);
    } catch (e) {
        return null;
    }
    if (pathname.endsWith('/')) pathname += 'index.html';
    const file = path.resolve(root, '.' + pathname);
    return file === root || file.startsWith(root + path.sep) ? file : null;
}

/// Starts serving `root`; resolves to the listening server (port 0 picks a free port).
export function StartServer(root, host, port) {
    const base = path.resolve(root);
    const server = http.createServer((request, response) => {
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, {'allow': 'GET, HEAD'}).end();
            return;
        }
        const file = ResolveFile(base, request.url);
        fs.stat(file || '', (error, stats) => {
            if (!file || error || !stats.isFile()) {
                response.writeHead(404, {'content-type': 'text/plain'}).end('not found\n');
                return;
            }
            // Gzip roughly halves the program on the way to a phone.
            const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
            const headers = {
                'content-type': kTypes[path.extname(file)] || 'application/octet-stream',
                // The site is rebuilt in place; a phone must not keep an old program next to a new page.
                'cache-control': 'no-cache',
                'vary': 'accept-encoding',
            };
            if (gzip) {
                headers['content-encoding'] = 'gzip';
            } else {
                headers['content-length'] = stats.size;
            }
            response.writeHead(200, headers);
            if (request.method === 'HEAD') {
                response.end();
                return;
            }
            const stream = fs.createReadStream(file);
            stream.on('error', () => response.destroy());
            if (gzip) {
                stream.pipe(zlib.createGzip()).pipe(response);
            } else {
                stream.pipe(response);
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
