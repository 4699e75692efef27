// Evaluates one expression in the program's map page over the web engine's DevTools protocol
// (the program runs with QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:PORT) and prints its JSON value.
// Usage: node map-page-eval.mjs PORT EXPRESSION
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const WebSocketClient = globalThis.WebSocket ?? require('playwright-core/lib/utilsBundle').ws;
const [port, expression] = process.argv.slice(2);

const targets = await (await fetch(`http://127.0.0.1:${port}/json`)).json();
const page = targets.find((t) => t.type === 'page' && t.url.endsWith('/maplibre-halvex.html'));
if (!page) throw new Error(`no map page among ${JSON.stringify(targets.map((t) => t.url))}`);

const socket = new WebSocketClient(page.webSocketDebuggerUrl);
const reply = await new Promise((resolve, reject) => {
    socket.onerror = (event) => reject(new Error(String(event.message ?? event)));
    socket.onopen = () =>
        socket.send(JSON.stringify({ id: 1, method: 'Runtime.evaluate', params: { expression, returnByValue: true } }));
    socket.onmessage = (event) => {
        const message = JSON.parse(String(event.data));
        if (message.id === 1) resolve(message.result);
    };
});
socket.close();
if (reply.exceptionDetails) throw new Error(reply.exceptionDetails.exception?.description ?? 'exception');
console.log(JSON.stringify(reply.result.value ?? null));
