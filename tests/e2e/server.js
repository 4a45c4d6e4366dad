// A static file server on 127.0.0.1 for published sites, on a free port the system picks.
// It answers byte ranges, as media elements ask for them.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wav': 'audio/wav',
    '.mp3': 'audio/mpeg',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.svg': 'image/svg+xml',
};

// Sends `bytes` as the body: at once, or `rate` bytes a second in twentieths of a second;
// with `stallAt`, only that many bytes, and then nothing, the connection held open.
function send(response, bytes, rate, stallAt) {
    const end = Math.min(bytes.length, stallAt ?? bytes.length);
    const chunk = rate ? Math.max(1, Math.round(rate / 20)) : end;
    let at = 0;
    const next = () => {
        if (response.destroyed)
            return;
        const to = Math.min(end, at + chunk);
        response.write(bytes.subarray(at, to));
        at = to;
        if (at === bytes.length)
            response.end();
        else if (at < end)
            setTimeout(next, 50);
    };
    next();
}

function answer(root, request, response, { rate, stallAt }) {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    const target = file.endsWith(path.sep) ? path.join(file, 'index.html') : file;
    // Published sites carry no icon; an empty answer keeps the browser's console clean.
    if (name === '/favicon.ico' && !fs.existsSync(target)) {
        response.writeHead(204);
        response.end();
        return;
    }
    if (!target.startsWith(root + path.sep) || !fs.existsSync(target) || !fs.statSync(target).isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('not found');
        return;
    }
    const size = fs.statSync(target).size;
    const headers = {
        'Content-Type': kTypes[path.extname(target).toLowerCase()] || 'application/octet-stream',
        'Accept-Ranges': 'bytes',
        'Cache-Control': 'no-store',
    };
    const range = /^bytes=(\d*)-(\d*)$/.exec(request.headers.range || '');
    let start = 0;
    let end = size - 1;
    let status = 200;
    if (range && (range[1] || range[2])) {
        start = range[1] ? Number(range[1]) : Math.max(0, size - Number(range[2]));
        end = range[1] && range[2] ? Math.min(Number(range[2]), size - 1) : size - 1;
        if (start >= size || start > end) {
            response.writeHead(416, { 'Content-Range': `bytes */${size}` });
            response.end();
            return;
        }
        status = 206;
        headers['Content-Range'] = `bytes ${start}-${end}/${size}`;
    }
    headers['Content-Length'] = end - start + 1;
    response.writeHead(status, headers);
    if (request.method === 'HEAD' || size === 0)
        response.end();
    else if (rate || stallAt !== undefined)
        send(response, fs.readFileSync(target).subarray(start, end + 1), rate, stallAt === undefined ? undefined :
            Math.max(0, stallAt - start));
    else
        fs.createReadStream(target, { start, end }).pipe(response);
}

// Resolves once the server listens to { url, close(), requests, down(), up(), stall(name, bytes) };
// url ends with "/". `slow` maps file names to the milliseconds their answers wait, and `rate`
// to the bytes a second they are sent at, as a slow connection would. `requests` lists the
// file name and method of every request in order. down() drops every connection and refuses
// new ones until up(), as a network that is lost; stall(name, bytes) makes the answers for
// the file send nothing from that byte of the file on, holding the connection open, until
// stall(name, undefined); `stall` gives the stalls to begin with.
function serve(root, { slow = {}, rate = {}, stall = {} } = {}) {
    const folder = path.resolve(root);
    const requests = [];
    const stalls = { ...stall };
    const sockets = new Set();
    let lost = false;
    const server = http.createServer((request, response) => {
        const name = path.basename(new URL(request.url, 'http://localhost').pathname);
        requests.push({ name, method: request.method });
        setTimeout(() => answer(folder, request, response, { rate: rate[name], stallAt: stalls[name] }),
            slow[name] || 0);
    });
    server.on('connection', (socket) => {
        if (lost)
            return socket.destroy();
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                requests,
                down: () => {
                    lost = true;
                    for (const socket of sockets)
                        socket.destroy();
                },
                up: () => (lost = false),
                stall: (name, bytes) => (stalls[name] = bytes),
                close: () => new Promise((done) => {
                    server.closeAllConnections();
                    server.close(done);
                }),
            });
        });
    });
}

module.exports = { serve };
