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

function answer(root, request, response) {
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
    else
        fs.createReadStream(target, { start, end }).pipe(response);
}

// Resolves to { url, close() } once the server listens; url ends with "/". `slow` maps file
// names to the milliseconds their answers wait, as a slow connection would.
function serve(root, { slow = {} } = {}) {
    const folder = path.resolve(root);
    const server = http.createServer((request, response) => {
        const wait = slow[path.basename(new URL(request.url, 'http://localhost').pathname)] || 0;
        setTimeout(() => answer(folder, request, response), wait);
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                close: () => new Promise((done) => {
                    server.closeAllConnections();
                    server.close(done);
                }),
            });
        });
    });
}

module.exports = { serve };
