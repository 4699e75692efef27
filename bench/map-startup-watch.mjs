// Waits until the program's map page has drawn `count` points and prints the milliseconds since
// `startMs` (a Date.now() taken before the program started). Polls over the DevTools port.
// Usage: node map-startup-watch.mjs PORT COUNT START_MS
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const WebSocketClient = globalThis.WebSocket ?? require('playwright-core/lib/utilsBundle').ws;
const [port, count, startMs] = process.argv.slice(2).map(Number);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let page = null;
while (!page) {
    try {
        const targets = await (await fetch(`http://127.0.0.1:${port}/json`)).json();
        page = targets.find((t) => t.type === 'page' && t.url.endsWith('/maplibre-halvex.html'));
    } catch {}
    if (!page) await pause(10);
}
const socket = new WebSocketClient(page.webSocketDebuggerUrl);
await new Promise((resolve) => (socket.onopen = resolve));
let next = 1;
const evaluate = (expression) =>
    new Promise((resolve) => {
        const id = next++;
        socket.onmessage = (event) => {
            const message = JSON.parse(String(event.data));
            if (message.id === id) resolve(message.result?.result?.value);
        };
        socket.send(JSON.stringify({ id, method: 'Runtime.evaluate', params: { expression, returnByValue: true } }));
    });
for (;;) {
    const drawn = await evaluate('window.HalvexMap ? HalvexMap.renderedPOIIds().length : 0');
    if (drawn >= count) break;
    await pause(10);
}
console.log(Date.now() - startMs);
socket.close();
