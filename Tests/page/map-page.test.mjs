// The map page in Chromium: the contract with the program (HalvexMap and the five messages),
// points, selection, suspension, the offline base map and the optional online layers.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, openMapPage, messages, clearMessages, setPOIsStatement, settle, staysStill,
         SAMPLE_POINTS } from './harness.mjs';
import { decodePNG, hex, near } from './png.mjs';

const SCREENSHOTS = path.resolve('Tests/page/screenshots');
const XSS = SAMPLE_POINTS.find((p) => p.name.startsWith('<img'));
// A point with no other near it at the first view (星图 and 潮汐 share one cluster mark there).
const ALONE = SAMPLE_POINTS[2];
let browser;

before(async () => {
    browser = await launchBrowser();
    mkdirSync(SCREENSHOTS, { recursive: true });
});
after(async () => browser && browser.close());

// Opens the page with the sample points drawn and the camera at rest.
async function pageWithPoints(options) {
    const opened = await openMapPage(browser, options);
    await opened.page.evaluate(setPOIsStatement(SAMPLE_POINTS));
    await settle(opened.page);
    return opened;
}

const escapeForScriptString = (text) => text.replaceAll('\\', '\\\\').replaceAll("'", "\\'");

test('reports ready once with every function of the contract', async () => {
    const { page, context, errors } = await openMapPage(browser);
    assert.equal((await messages(page, 'halvexReady')).length, 1);
    const functions = await page.evaluate(() => Object.keys(window.HalvexMap).filter((k) => typeof HalvexMap[k] === 'function'));
    for (const name of ['setPOIsBase64', 'setDetailOpen', 'setDark', 'setBuildings', 'setArcs', 'setWind',
                        'setSuspended', 'setReducedMotion', 'setCameraPadding', 'flyTo', 'triggerFlightPulse', 'highlight', 'resetView', 'zoomBy'])
        assert.ok(functions.includes(name), name);
    assert.deepEqual(errors, []);
    await context.close();
});

test('draws every point of a Base64 list with Chinese names, and replaces the list', async () => {
    const { page, context, errors } = await pageWithPoints();
    assert.deepEqual(await page.evaluate(() => HalvexMap.renderedPOIIds()), SAMPLE_POINTS.map((p) => p.id).sort());
    await page.evaluate(setPOIsStatement(SAMPLE_POINTS.slice(0, 2)));
    await settle(page);
    assert.deepEqual(await page.evaluate(() => HalvexMap.renderedPOIIds()), SAMPLE_POINTS.slice(0, 2).map((p) => p.id).sort());
    await page.evaluate(setPOIsStatement([]));
    await settle(page);
    assert.deepEqual(await page.evaluate(() => HalvexMap.renderedPOIIds()), []);
    // Not Base64, not JSON, not a list: ignored without an error, the old points stay.
    await page.evaluate(setPOIsStatement(SAMPLE_POINTS));
    for (const bad of ['%%%', btoa('{"id":1}'), btoa('not json')])
        await page.evaluate((b) => HalvexMap.setPOIsBase64(b), bad);
    await settle(page);
    assert.equal((await page.evaluate(() => HalvexMap.renderedPOIIds())).length, SAMPLE_POINTS.length);
    assert.deepEqual(errors, []);
    await context.close();
});

test('the points are drawn first; the graticule, borders and arcs follow their first frame', async () => {
    const { page, context, errors } = await openMapPage(browser);
    const decor = () => page.evaluate(() => [HalvexMap.status().decorShown, HalvexMap.status().arcCount]);
    const [before, sinceReady] = await page.evaluate(() => [HalvexMap.status().decorShown,
        performance.now() - window.__halvexMessages.find((m) => m.name === 'halvexReady').at]);
    // Without a list they would come 1.5 s after ready: a machine this slow proves nothing here.
    if (sinceReady < 1000) assert.equal(before, false, 'nothing but the base map before the first list');
    await page.evaluate(setPOIsStatement(SAMPLE_POINTS));
    await settle(page);
    assert.equal((await page.evaluate(() => HalvexMap.renderedPOIIds())).length, SAMPLE_POINTS.length);
    const [shown, arcs] = await decor();
    assert.ok(shown && arcs > 0, 'the decoration and the arcs came after the points');
    await context.close();

    // A program that sends no list still gets them, a moment later.
    const empty = await openMapPage(browser);
    await empty.page.waitForFunction(() => HalvexMap.status().decorShown, null, { timeout: 10000 });
    assert.deepEqual([...errors, ...empty.errors], []);
    await empty.context.close();
});

test('a list handed over as the page is created is drawn with the first frame; the same list again changes nothing', async () => {
    const { page, context, errors } = await openMapPage(browser, { initialPoints: SAMPLE_POINTS });
    // Taken before the page said ready: nothing was sent since.
    assert.equal(await page.evaluate(() => HalvexMap.status().pointCount), SAMPLE_POINTS.length);
    await settle(page);
    assert.deepEqual(await page.evaluate(() => HalvexMap.renderedPOIIds()), SAMPLE_POINTS.map((p) => p.id).sort());
    // The frame that first held them is told (the start-up benchmark's measure): after the page's
    // ready message, before now.
    const [drawnAt, readyAt, now] = await page.evaluate(() => [HalvexMap.status().pointsDrawnAt,
        performance.timeOrigin + window.__halvexMessages.find((m) => m.name === 'halvexReady').at, Date.now()]);
    assert.ok(Number.isInteger(drawnAt) && drawnAt >= Math.floor(readyAt) - 1 && drawnAt <= now,
              `points drawn at ${drawnAt}, ready at ${readyAt}, now ${now}`);
    // The program sends the list again once the page is ready: the map does not start over.
    const frames = await page.evaluate(() => window.__halvexFrames);
    await page.evaluate(setPOIsStatement(SAMPLE_POINTS));
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.__halvexFrames), frames, 'no new frame for the same list');
    assert.deepEqual(errors, []);
    await context.close();
});

test('a click on a point selects it, a click elsewhere is blank, hover comes and goes', async () => {
    const { page, context, errors } = await pageWithPoints();
    const target = ALONE;
    const at = await page.evaluate((id) => HalvexMap.screenPoint(id), target.id);
    await clearMessages(page);

    await page.mouse.move(at.x, at.y);
    await page.waitForFunction(() => window.__halvexMessages.some((m) => m.name === 'halvexHover'));
    assert.deepEqual(await messages(page, 'halvexHover'), [{ id: target.id }]);
    assert.equal(await page.textContent('#hover-card .name'), target.name);

    await page.mouse.click(at.x, at.y);
    await page.waitForFunction(() => window.__halvexMessages.some((m) => m.name === 'halvexSelect'));
    assert.deepEqual(await messages(page, 'halvexSelect'), [{ id: target.id }]);

    const ocean = await page.evaluate(() => HalvexMap.project(75, -20));
    await page.mouse.move(ocean.x, ocean.y);
    await page.waitForFunction(() => window.__halvexMessages.filter((m) => m.name === 'halvexHover').length === 2);
    assert.deepEqual(await messages(page, 'halvexHover'), [{ id: target.id }, null]);
    assert.ok(await page.isHidden('#hover-card'));

    await page.mouse.click(ocean.x, ocean.y);
    await page.waitForFunction(() => window.__halvexMessages.some((m) => m.name === 'halvexBlank'));
    assert.equal((await messages(page, 'halvexSelect')).length, 1);
    assert.deepEqual(errors, []);
    await context.close();
});

test('the hover label goes with a selection and a camera move; selections centre in the free part', async () => {
    const { page, context, errors } = await pageWithPoints();
    const [first, second] = SAMPLE_POINTS;
    // Close enough that the two stand apart (at the first view they share one cluster mark).
    await page.evaluate(() => HalvexMap.lookAt(120.7, 30.7, 5));
    await settle(page);
    const hoverOn = async (point) => {
        const at = await page.evaluate((id) => HalvexMap.screenPoint(id), point.id);
        await page.mouse.move(at.x, at.y);
        await page.waitForFunction((id) => HalvexMap.status().hoverId === id, point.id);
        assert.ok(await page.isVisible('#hover-card'));
        return at;
    };

    // A click without moving the pointer: the label does not stay behind while the camera flies.
    const at = await hoverOn(first);
    await page.mouse.click(at.x, at.y);
    assert.ok(await page.isHidden('#hover-card'), 'the click took the label away');
    assert.equal((await page.evaluate(() => HalvexMap.status())).hoverId, null);

    // The panels cover 300 on the left, 360 on the right, 60 above and 200 below.
    await page.evaluate((id) => {
        HalvexMap.setCameraPadding(60, 360, 200, 300);
        HalvexMap.setDetailOpen(true);
        HalvexMap.flyTo(id);
    }, first.id);
    await settle(page);
    const centred = await page.evaluate((id) => HalvexMap.screenPoint(id), first.id);
    const free = { x: 300 + (1280 - 300 - 360) / 2, y: 60 + (800 - 60 - 200) / 2 };
    assert.ok(Math.hypot(centred.x - free.x, centred.y - free.y) < 2, `in the free part: ${JSON.stringify(centred)}`);
    // The attribution button stands above the dock, and back in its corner once the dock goes.
    const attribution = async () => (await page.locator('.maplibregl-ctrl-attrib').boundingBox());
    assert.ok((await attribution()).y + (await attribution()).height <= 800 - 200, 'clear of the dock');
    await page.evaluate(() => HalvexMap.setDetailOpen(false));
    assert.ok((await attribution()).y + (await attribution()).height > 800 - 20, 'back in the corner');
    await page.evaluate(() => HalvexMap.setDetailOpen(true));

    // Any camera move, not only a selection, takes the label away.
    await hoverOn(second);
    await page.evaluate(() => HalvexMap.zoomBy(-0.5));
    await page.waitForFunction(() => HalvexMap.status().hoverId === null);
    assert.ok(await page.isHidden('#hover-card'));

    // Padding the canvas cannot hold is cut to a share of it; nonsense counts as nothing.
    await page.evaluate(() => { HalvexMap.setCameraPadding(-5, 'x', 5000, 5000); HalvexMap.resetView(); });
    await settle(page);
    const padding = (await page.evaluate(() => HalvexMap.status())).padding;
    assert.ok(padding.left + padding.right <= 1280 * 0.8 + 1 && padding.top === 0, JSON.stringify(padding));
    assert.deepEqual(errors, []);
    await context.close();
});

test('every command runs as the program sends it, without an error', async () => {
    const { page, context, errors } = await pageWithPoints();
    const obrien = SAMPLE_POINTS.find((p) => p.name === "O'Brien");
    const run = (call) => page.evaluate(`window.HalvexMap && HalvexMap.${call};`);
    const flyToId = (id) => `flyTo('${escapeForScriptString(id)}')`;

    await run('setDetailOpen(true)');
    await run(flyToId(obrien.id));
    await page.evaluate(`window.HalvexMap && HalvexMap.triggerFlightPulse && HalvexMap.triggerFlightPulse('${escapeForScriptString(obrien.id)}');`);
    assert.equal((await page.evaluate(() => HalvexMap.status())).pulsing, true);
    await settle(page);
    let status = await page.evaluate(() => HalvexMap.status());
    assert.equal(status.selectedId, obrien.id);
    assert.equal(status.detailOpen, true);
    assert.equal(await page.textContent('.maplibregl-marker .name'), "O'Brien");
    const at = await page.evaluate((id) => HalvexMap.screenPoint(id), obrien.id);
    assert.ok(Math.abs(at.x - 640) < 2 && Math.abs(at.y - (800 - 230) / 2) < 2, `centred above the card: ${JSON.stringify(at)}`);

    await run('highlight(null)');
    assert.equal((await page.evaluate(() => HalvexMap.status())).selectedId, null);
    assert.equal(await page.$('.maplibregl-marker'), null);
    await run('setDetailOpen(false)');

    const zoom = (await page.evaluate(() => HalvexMap.status())).zoom;
    await run('zoomBy(1.0)');
    await settle(page);
    assert.ok(Math.abs((await page.evaluate(() => HalvexMap.status())).zoom - (zoom + 1)) < 1e-6);
    await run('zoomBy(-0.5)');
    await settle(page);
    assert.ok(Math.abs((await page.evaluate(() => HalvexMap.status())).zoom - (zoom + 0.5)) < 1e-6);
    await run('resetView()');
    await settle(page);
    assert.ok(Math.abs((await page.evaluate(() => HalvexMap.status())).zoom - 2.25) < 1e-6);

    for (const call of ['setDark(false)', 'setBuildings(false)', 'setArcs(false)', 'setWind(false)',
                        'setSuspended(true)', 'setSuspended(false)', 'setDark(true)', 'setBuildings(true)',
                        'setArcs(true)', 'setWind(true)', "flyTo('/no/such/point')", 'highlight(null)'])
        await run(call);
    status = await page.evaluate(() => HalvexMap.status());
    assert.deepEqual([status.dark, status.buildings, status.arcs, status.wind, status.suspended],
                     [true, true, true, true, false]);
    await run('setDark(false)');
    assert.equal(await page.getAttribute('body', 'class'), 'light');
    await page.waitForTimeout(300);
    assert.deepEqual(errors, []);
    await context.close();
});

test('a folder name full of markup stays text', async () => {
    const { page, context, errors } = await pageWithPoints();
    await page.evaluate(`window.HalvexMap && HalvexMap.flyTo('${escapeForScriptString(XSS.id)}');`);
    await settle(page);
    const at = await page.evaluate((id) => HalvexMap.screenPoint(id), XSS.id);
    await page.mouse.move(at.x, at.y);
    await page.waitForSelector('#hover-card:not([hidden])');
    assert.equal(await page.textContent('#hover-card .name'), XSS.name);
    assert.equal(await page.textContent('.maplibregl-marker .name'), XSS.name);
    assert.equal(await page.$$eval('img', (images) => images.length), 0);
    await page.waitForTimeout(300);
    assert.deepEqual(errors, [], 'no dialog, no error');
    await context.close();
});

test('a still or suspended map runs no animation loop', async () => {
    const { page, context, errors } = await pageWithPoints();
    assert.ok(await staysStill(page), 'a static map asks for no frames');

    const id = SAMPLE_POINTS[1].id;
    await page.evaluate((i) => { HalvexMap.flyTo(i); HalvexMap.triggerFlightPulse(i); }, id);
    assert.equal((await page.evaluate(() => HalvexMap.status())).pulsing, true);
    const status = await page.evaluate(() => { HalvexMap.setSuspended(true); return HalvexMap.status(); });
    assert.equal(status.pulsing, false, 'the pulse stops at once');
    assert.equal(status.moving, false, 'the flight stops at once');
    // Tiles already asked for may still arrive and be drawn once; then nothing runs.
    await settle(page);
    assert.ok(await staysStill(page), 'no frames while suspended');

    // Commands while hidden take effect at once, without a flight or a pulse.
    await page.evaluate((i) => { HalvexMap.triggerFlightPulse(i); HalvexMap.zoomBy(1); HalvexMap.flyTo(i); }, id);
    assert.deepEqual(await page.evaluate(() => [HalvexMap.status().pulsing, HalvexMap.status().moving]), [false, false]);
    await settle(page);
    assert.ok(await staysStill(page), 'still no frames once the new view is drawn');

    await page.evaluate(() => HalvexMap.setSuspended(false));
    await page.evaluate((i) => HalvexMap.triggerFlightPulse(i), id);
    await page.waitForFunction(() => !HalvexMap.status().pulsing, null, { timeout: 10000 });
    await settle(page);
    assert.ok(await staysStill(page), 'the pulse ends by itself');
    assert.deepEqual(errors, []);
    await context.close();
});

test('with reduced motion a selection jumps there and its pulse is one still ring', async () => {
    const { page, context, errors } = await pageWithPoints();
    const id = SAMPLE_POINTS[2].id;
    await page.evaluate(() => HalvexMap.setReducedMotion(true));
    const status = await page.evaluate((i) => {
        HalvexMap.flyTo(i);
        HalvexMap.triggerFlightPulse(i);
        return HalvexMap.status();
    }, id);
    assert.equal(status.reducedMotion, true);
    assert.equal(status.moving, false, 'the camera is there at once, without a flight');
    assert.equal(status.pulsing, true, 'the ring shows');
    await settle(page);
    const at = await page.evaluate((i) => HalvexMap.screenPoint(i), id);
    const size = page.viewportSize();
    assert.ok(Math.hypot(at.x - size.width / 2, at.y - size.height / 2) < 2, 'the point is in the middle');
    // The ring's removal may still land one frame late on a busy machine; a moving ring would ask
    // for frames in both intervals.
    assert.ok((await staysStill(page)) || (await staysStill(page)), 'the ring asks for no frames');
    await page.waitForFunction(() => !HalvexMap.status().pulsing, null, { timeout: 10000 });
    await page.evaluate(() => { HalvexMap.zoomBy(1); HalvexMap.resetView(); });
    assert.equal((await page.evaluate(() => HalvexMap.status())).moving, false, 'zoom and reset jump too');
    await settle(page);
    assert.ok(await staysStill(page));
    assert.deepEqual(errors, []);
    await context.close();
});

test('without network the base map still draws and the data layers stay empty', async () => {
    const { page, context, errors } = await pageWithPoints();
    await page.waitForFunction(() => window.__halvexMessages.filter((m) => m.name === 'halvexDebug').length >= 2);
    const status = await page.evaluate(() => HalvexMap.status());
    assert.equal(status.online, false);
    assert.equal(status.windArrows, 0);
    assert.ok(status.arcCount > 0, 'arcs come from the points themselves');
    assert.deepEqual(errors, []);
    await context.close();
});

test('wind arrows come only from a real answer of the wind service', async () => {
    let requests = 0;
    const routes = {
        'https://api.open-meteo.com/': (route) => {
            requests++;
            const url = new URL(route.request().url());
            const lats = url.searchParams.get('latitude').split(',');
            const lngs = url.searchParams.get('longitude').split(',');
            const body = lats.map((lat, i) => ({ latitude: Number(lat), longitude: Number(lngs[i]),
                                                 current: { wind_speed_10m: (i % 20) + 0.5, wind_direction_10m: (i * 37) % 360 } }));
            body[3].current.wind_speed_10m = 'calm'; // an unreadable sample is left out
            return route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(body),
                                   headers: { 'access-control-allow-origin': '*' } });
        },
    };
    const { page, context, errors } = await pageWithPoints({ routes });
    await page.waitForFunction(() => HalvexMap.status().windArrows > 0, null, { timeout: 20000 });
    const expected = await page.evaluate(() => HalvexMap.status().windArrows);
    assert.equal(expected, 7 * 18 - 1);
    assert.equal(requests, 1);
    await page.evaluate(() => { HalvexMap.setWind(false); HalvexMap.setWind(true); });
    assert.equal(requests, 1, 'fresh data is not fetched again');
    assert.deepEqual(errors, []);
    await context.close();

    const garbage = { 'https://api.open-meteo.com/': (route) => route.fulfill({ status: 200, body: '<html>', headers: { 'access-control-allow-origin': '*' } }) };
    const second = await pageWithPoints({ routes: garbage });
    await second.page.waitForFunction(() => window.__halvexMessages.some((m) => m.name === 'halvexDebug' && /wind/.test(m.body.message)));
    assert.equal(await second.page.evaluate(() => HalvexMap.status().windArrows), 0);
    assert.deepEqual(second.errors, []);
    await second.context.close();
});

test('online vector tiles add the buildings layer; unreachable tiles raise no error', async () => {
    const routes = {
        'https://tiles.openfreemap.org/planet': (route) => route.fulfill({
            status: 200, contentType: 'application/json', headers: { 'access-control-allow-origin': '*' },
            body: JSON.stringify({ tiles: ['https://tiles.openfreemap.org/planet/x/{z}/{x}/{y}.pbf'], minzoom: 0, maxzoom: 14 }),
        }),
    };
    const { page, context, errors } = await pageWithPoints({ routes });
    await page.waitForFunction(() => HalvexMap.status().online, null, { timeout: 20000 });
    await page.evaluate(() => HalvexMap.flyTo(HalvexMap.renderedPOIIds()[0]));
    await settle(page);
    assert.ok((await page.evaluate(() => HalvexMap.status())).zoom > 14, 'flies close enough to see buildings');
    await page.evaluate(() => { HalvexMap.setBuildings(false); HalvexMap.setDark(false); HalvexMap.setBuildings(true); });
    await page.waitForTimeout(500);
    assert.deepEqual(errors, []);
    await context.close();
});

// Colours of known places (off the 15-degree grid lines) in a screenshot: land, open ocean, and the band where a polygon cut
// wrongly at the antimeridian would draw a streak across the whole map.
async function sampleColours(page, file) {
    const png = decodePNG(await page.screenshot({ path: path.join(SCREENSHOTS, file) }));
    const at = async (lng, lat) => {
        const p = await page.evaluate(([a, b]) => HalvexMap.project(a, b), [lng, lat]);
        return png.at(p.x, p.y);
    };
    // Asserts the colour at a place, naming what was found.
    const expect = async (lng, lat, colour, what) => {
        const rgb = await at(lng, lat);
        assert.ok(near(rgb, colour, 6), `${what}: expected ${colour}, found ${hex(rgb)} in ${file}`);
    };
    return { expect };
}

test('dark and light base maps draw land, sea and the antimeridian shapes without streaks', async () => {
    const { page, context, errors } = await pageWithPoints();
    const themes = { dark: { land: '#121a23', sea: '#070a0e' }, light: { land: '#f3f4f1', sea: '#c9d6e1' } };
    for (const [name, colours] of Object.entries(themes)) {
        await page.evaluate((dark) => HalvexMap.setDark(dark), name === 'dark');
        await page.evaluate(() => HalvexMap.resetView());
        await settle(page);
        let shot = await sampleColours(page, `base-${name}.png`);
        await shot.expect(101, 46, colours.land, `Mongolia is land (${name})`);
        await shot.expect(73, -22, colours.sea, `the Indian Ocean is sea (${name})`);

        // The Pacific across the antimeridian: Chukotka and Alaska are land, the sea between
        // Hawaii and Japan and below Fiji is sea.
        await page.evaluate(() => HalvexMap.lookAt(180, 20, 1.6));
        await settle(page);
        shot = await sampleColours(page, `antimeridian-${name}.png`);
        await shot.expect(175, 67, colours.land, `Chukotka west of 180 (${name})`);
        // Well inside the land in both the overview's 1:110m shapes and the closer 1:50m ones.
        await shot.expect(-177.25, 66.75, colours.land, `Chukotka east of 180 (${name})`);
        await shot.expect(-152, 64, colours.land, `Alaska (${name})`);
        await shot.expect(-172, 32, colours.sea, `North Pacific (${name})`);
        await shot.expect(-168, -38, colours.sea, `south-east of Fiji (${name})`);

        // Antarctica, closed along the pole, fills the bottom on both sides of the seam; the
        // Southern Ocean above it stays sea.
        await page.evaluate(() => HalvexMap.lookAt(180, -60, 1.2));
        await settle(page);
        shot = await sampleColours(page, `south-${name}.png`);
        await shot.expect(152, -79, colours.land, `Antarctica west of 180 (${name})`);
        await shot.expect(-112, -81, colours.land, `Antarctica east of 180 (${name})`);
        await shot.expect(-62, -58, colours.sea, `Drake Passage (${name})`);
        await shot.expect(-148, -62, colours.sea, `Southern Ocean (${name})`);
    }
    assert.deepEqual(errors, []);
    await context.close();
});

test('each point takes its state\'s colour; no-git and no-commit points are neutral rings, never the clean green', async () => {
    const { page, context, errors } = await openMapPage(browser);
    const unknown = { ...SAMPLE_POINTS[0], isDirty: true, gitUnknown: true, state: 'unknown', color: '#94a3b8', attention: true };
    const dirty = SAMPLE_POINTS[1];
    // Out at sea, so that the hollow core (the land's colour) cannot be the ground under it.
    const noGit = { ...SAMPLE_POINTS[0], id: '/home/dev/至关重要/plain', lng: 122.8, lat: 30.0, state: 'noGit', color: '#64748b' };
    const noCommits = { ...SAMPLE_POINTS[0], id: '/home/dev/至关重要/empty', lng: 123.3, lat: 30.6, state: 'noCommits', color: '#64748b' };
    const elsewhere = { ...SAMPLE_POINTS[5], lng: 120.5, lat: 31.4 };
    const noColour = { ...SAMPLE_POINTS[0], id: '/home/dev/至关重要/old', lng: 120.4, lat: 30.4, color: 'green' };
    await page.evaluate(setPOIsStatement([unknown, dirty, noGit, noCommits, elsewhere, noColour]));
    await page.evaluate(() => HalvexMap.lookAt(121, 30.8, 6));
    await settle(page);
    const shot = await sampleColours(page, 'point-states.png');
    await shot.expect(unknown.lng, unknown.lat, '#94a3b8', 'the unknown point');
    await shot.expect(dirty.lng, dirty.lat, '#f59e0b', 'the dirty point');
    await shot.expect(elsewhere.lng, elsewhere.lat, '#818cf8', 'work left on other branches or in stashes');
    // A colour that is not "#rrggbb" falls back to the neutral slate.
    await shot.expect(noColour.lng, noColour.lat, '#64748b', 'a point without a usable colour');
    for (const point of [noGit, noCommits])
        await shot.expect(point.lng, point.lat, '#121a23', `${point.state}: a hollow ring, not the clean green`);
    assert.deepEqual(errors, []);
    await context.close();
});
