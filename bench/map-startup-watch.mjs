// Waits until the program's map page has drawn `count` points and prints the milliseconds since
// `startMs` (a Date.now() taken before the program started), then the milliseconds until the
// graticule, borders and arcs that follow them are drawn too. Polls over the DevTools port.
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
// Asking the page which points it has drawn costs it a query of its rendered features: that is done
// only once the page holds the list and MapLibre has drawn everything it was asked for (idle), or
// has drawn the first frame with the points and gone on to the graticule, borders and arcs
// (decorShown), so the watching itself does not slow the page down.
const settled = `window.HalvexMap && HalvexMap.status().pointCount >= ${count} &&
    (HalvexMap.status().idle || HalvexMap.status().decorShown)`;
let pointsMs = null;
for (;;) {
    if (await evaluate(settled)) {
        const at = Date.now();
        if ((await evaluate('HalvexMap.renderedPOIIds().length')) >= count) {
            // The page tells which frame first held them; polling alone would see them late.
            const drawnAt = await evaluate('HalvexMap.status().pointsDrawnAt');
            pointsMs = (Number.isInteger(drawnAt) ? Math.min(drawnAt, at) : at) - startMs;
            break;
        }
    }
    await pause(10);
}
while (!(await evaluate('HalvexMap.status().decorShown && HalvexMap.status().idle'))) await pause(10);
console.log(pointsMs, Date.now() - startMs);
socket.close();
