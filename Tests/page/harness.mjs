// Opens the built map page in Debian's Chromium (software WebGL) with a recording stand-in for
// window.webkit.messageHandlers, the way the program's web view hosts it.
import { chromium } from 'playwright-core';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const MESSAGE_NAMES = ['halvexReady', 'halvexSelect', 'halvexBlank', 'halvexHover', 'halvexDebug'];

export function pageFile() {
    const buildDir = process.env.TOLVANE_BUILD_DIR || path.resolve('build');
    const file = path.join(buildDir, 'maplibre', 'maplibre-halvex.html');
    if (!existsSync(file)) throw new Error(`${file} is missing: build the project first (scripts/build.sh)`);
    return file;
}

export async function launchBrowser() {
    return chromium.launch({
        executablePath: process.env.CHROMIUM_BIN || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    });
}

function recordMessages(names) {
    window.__halvexMessages = [];
    const handlers = {};
    for (const name of names) {
        handlers[name] = {
            postMessage(body) {
                window.__halvexMessages.push({ name, body: body === undefined ? null : JSON.parse(JSON.stringify(body)),
                                               at: performance.now() });
            },
        };
    }
    window.webkit = { messageHandlers: handlers };
    // Counts animation frames asked for, to tell a still page from a running loop.
    window.__halvexFrames = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
        window.__halvexFrames++;
        return request(callback);
    };
}

// True when the page asks for no animation frame during `ms` milliseconds.
export async function staysStill(page, ms = 700) {
    const before = await page.evaluate(() => window.__halvexFrames);
    await page.waitForTimeout(ms);
    return (await page.evaluate(() => window.__halvexFrames)) === before;
}

// A page whose network is either cut (the default: only file:// loads) or answered by `routes`,
// a map from URL prefix to a handler (route => ...). Page errors and console errors are
// collected; Chromium's own "Failed to load resource" notices for cut requests are not the
// page's errors and are left out.
export async function openMapPage(browser, { routes = {}, viewport = { width: 1280, height: 800 }, initialPoints } = {}) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(`pageerror: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error' && !/Failed to load resource/.test(message.text()))
            errors.push(`console: ${message.text()}`);
    });
    page.on('dialog', (dialog) => {
        errors.push(`dialog: ${dialog.message()}`);
        dialog.dismiss();
    });
    await page.route('**/*', (route) => {
        const url = route.request().url();
        if (url.startsWith('file:') || url.startsWith('blob:') || url.startsWith('data:')) return route.continue();
        for (const [prefix, handler] of Object.entries(routes))
            if (url.startsWith(prefix)) return handler(route);
        return route.abort('internetdisconnected');
    });
    await page.addInitScript(recordMessages, MESSAGE_NAMES);
    // As the program hands its cached list to the page while it is created.
    if (initialPoints) await page.addInitScript((b64) => { window.HalvexInitialPOIs = b64; }, base64Of(initialPoints));
    await page.goto(pathToFileURL(pageFile()).href);
    await page.waitForFunction(() => window.__halvexMessages.some((m) => m.name === 'halvexReady'), null,
                               { timeout: 60000 });
    return { context, page, errors };
}

export function messages(page, name) {
    return page.evaluate((n) => window.__halvexMessages.filter((m) => m.name === n).map((m) => m.body), name);
}

export function clearMessages(page) {
    return page.evaluate(() => { window.__halvexMessages.length = 0; });
}

// The statement the program sends for a point list: Base64 of the UTF-8 JSON text.
function base64Of(points) {
    return Buffer.from(JSON.stringify(points), 'utf8').toString('base64');
}

export function setPOIsStatement(points) {
    return `window.HalvexMap && HalvexMap.setPOIsBase64 && HalvexMap.setPOIsBase64('${base64Of(points)}');`;
}

// Waits until the map has drawn everything it was asked for and stands still.
export async function settle(page) {
    await page.waitForFunction(() => {
        const s = window.HalvexMap.status();
        return !s.moving && !s.pulsing && s.idle && s.decorShown;
    }, null, { timeout: 30000 });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// As the program sends them: the facts, then the look the attention rule gives (state, colour, ring).
export const SAMPLE_POINTS = [
    { id: '/home/dev/至关重要/星图', name: '星图', place: '杭州 · 未来科技城', lng: 120.0085, lat: 30.2812, isDirty: false, aheadCount: 0, behindCount: 0, state: 'clean', color: '#34d399', attention: false },
    { id: '/home/dev/至关重要/潮汐', name: '潮汐', place: '上海 · 陆家嘴', lng: 121.5, lat: 31.24, isDirty: true, aheadCount: 0, behindCount: 0, state: 'uncommitted', color: '#f59e0b', attention: true },
    { id: '/home/dev/至关重要的lab/rover', name: 'rover', place: '深圳 · 南山', lng: 113.93, lat: 22.53, isDirty: false, aheadCount: 3, behindCount: 0, state: 'clean', color: '#34d399', ring: '#f472b6', attention: true },
    { id: '/home/dev/至关重要的lab/O\'Brien', name: 'O\'Brien', place: '成都 · 高新', lng: 104.06, lat: 30.57, isDirty: false, aheadCount: 0, behindCount: 2, state: 'clean', color: '#34d399', ring: '#38bdf8', attention: true },
    { id: '/home/dev/重要不可删除/档案', name: '档案', place: '约翰内斯堡 · 桑顿', lng: 28.0545, lat: -26.1076, isDirty: true, aheadCount: 1, behindCount: 1, state: 'uncommitted', color: '#f59e0b', ring: '#c084fc', attention: true },
    { id: '/home/dev/重要不可删除/海图', name: '海图', place: '新加坡 · 滨海湾', lng: 103.8545, lat: 1.283, isDirty: false, aheadCount: 0, behindCount: 0, state: 'elsewhere', color: '#818cf8', attention: true },
    { id: '/home/dev/重要不可删除/<img src=x onerror=alert(1)>', name: '<img src=x onerror=alert(1)>', place: '开普敦 · 海滨', lng: 18.4241, lat: -33.9249, isDirty: false, aheadCount: 0, behindCount: 0, state: 'noGit', color: '#64748b', attention: false },
];
