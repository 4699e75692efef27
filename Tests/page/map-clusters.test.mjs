// The map page in Chromium with many points: overlapping points gathered into cluster marks, a
// click that parts them (or fans out points on one spot), the selection never inside a cluster,
// and the selection kept in the middle of the free part when that part changes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, openMapPage, messages, clearMessages, setPOIsStatement, settle } from './harness.mjs';

const SCREENSHOTS = path.resolve('Tests/page/screenshots');
let browser;

before(async () => {
    browser = await launchBrowser();
    mkdirSync(SCREENSHOTS, { recursive: true });
});
after(async () => browser && browser.close());

const point = (id, lng, lat, extra = {}) =>
    ({ id: `/home/dev/至关重要/${id}`, name: id, place: '杭州 · 自动落点', lng, lat, state: 'clean',
       color: '#34d399', attention: false, ...extra });
const DIRTY = { state: 'uncommitted', color: '#f59e0b', attention: true };
// Two projects 16 km apart (0.166 degrees of longitude at 30° N), and one far away.
const NEAR_A = point('near-a', 120.0, 30.0);
const NEAR_B = point('near-b', 120.166, 30.0, DIRTY);
const FAR = point('far', 104.06, 30.57);
// Three projects placed on the very same spot.
const SPOT = ['spot-1', 'spot-2', 'spot-3'].map((id) => point(id, 113.93, 22.53));

// A thousand projects placed the way the program places folders it has no seed for: one of twelve
// cities, moved by up to a tenth of a degree along a diagonal.
const CITIES = [[30.2741, 120.1551], [31.2304, 121.4737], [22.5431, 114.0579], [39.9042, 116.4074],
                [23.1291, 113.2644], [30.5728, 104.0668], [29.563, 106.5516], [32.0603, 118.7969],
                [30.5928, 114.3055], [34.3416, 108.9398], [24.4798, 118.0894], [36.0671, 120.3826]];
const THOUSAND = Array.from({ length: 1000 }, (_, i) => {
    const [lat, lng] = CITIES[(i * 7) % CITIES.length];
    const jitter = ((i * 7919) % 1000) / 10000;
    return point(`project-${i}`, lng - jitter, lat + jitter,
                 { ...(i % 5 === 0 ? DIRTY : {}), ...(i % 11 === 0 ? { ring: '#f472b6', attention: true } : {}) });
});

async function pageWith(points, viewport) {
    const opened = await openMapPage(browser, viewport ? { viewport } : {});
    await opened.page.evaluate(setPOIsStatement(points));
    await settle(opened.page);
    return opened;
}

const clusters = (page) => page.evaluate(() => HalvexMap.renderedClusters());
// Points drawn on their own, not inside a cluster mark.
const alone = (page) => page.evaluate(() => {
    const inside = new Set(HalvexMap.renderedClusters().flatMap((c) => c.ids));
    return HalvexMap.renderedPOIIds().filter((id) => !inside.has(id));
});

test('two points 16 km apart are one mark at the overview and two after a click on it', async () => {
    const { page, context, errors } = await pageWith([NEAR_A, NEAR_B, FAR]);
    const [mark] = await clusters(page);
    assert.deepEqual(mark && mark.ids, [NEAR_A.id, NEAR_B.id].sort(), 'one mark for the two');
    assert.equal(mark.count, 2);
    assert.deepEqual(await alone(page), [FAR.id]);

    // Hovering the mark says how many it holds; it is no project, so the program hears of none.
    await clearMessages(page);
    await page.mouse.move(mark.x, mark.y);
    await page.waitForFunction(() => !document.getElementById('hover-card').hidden);
    assert.equal(await page.textContent('#hover-card .name'), '2 个项目');
    assert.equal(await page.textContent('#hover-card .place'), 'near-a、near-b');
    assert.deepEqual(await messages(page, 'halvexHover'), []);

    await page.mouse.click(mark.x, mark.y);
    await page.waitForFunction(() => HalvexMap.status().moving);
    await settle(page);
    assert.deepEqual(await clusters(page), [], 'no mark left');
    assert.deepEqual((await alone(page)).filter((id) => id !== FAR.id), [NEAR_A.id, NEAR_B.id].sort());
    const [a, b] = await page.evaluate((ids) => ids.map((id) => HalvexMap.screenPoint(id)), [NEAR_A.id, NEAR_B.id]);
    assert.ok(Math.hypot(a.x - b.x, a.y - b.y) >= 14, `apart on screen: ${JSON.stringify([a, b])}`);
    assert.deepEqual(await messages(page, 'halvexSelect'), [], 'a click on a mark selects nothing');
    await page.screenshot({ path: path.join(SCREENSHOTS, 'cluster-parted.png') });

    // Back at the overview with one of them selected: the selection stands alone, never inside a mark.
    await page.evaluate((id) => { HalvexMap.resetView(); HalvexMap.highlight(id); }, NEAR_B.id);
    await settle(page);
    assert.ok((await alone(page)).includes(NEAR_B.id), 'the selected point is drawn');
    assert.deepEqual(await clusters(page), []);
    const near = point('near-c', 120.08, 30.05);
    await page.evaluate(setPOIsStatement([NEAR_A, NEAR_B, near, FAR]));
    await settle(page);
    assert.deepEqual((await clusters(page)).map((c) => c.ids), [[NEAR_A.id, near.id].sort()]);
    assert.ok((await alone(page)).includes(NEAR_B.id), 'the selected point still stands alone');
    await page.evaluate(() => HalvexMap.highlight(null));
    await settle(page);
    assert.deepEqual((await clusters(page)).map((c) => c.count), [3], 'unselected, it joins the mark again');
    assert.deepEqual(errors, []);
    await context.close();
});

test('points on one spot fan out on a click, each can be chosen, a blank click folds them', async () => {
    const { page, context, errors } = await pageWith([...SPOT, FAR]);
    const [mark] = await clusters(page);
    assert.equal(mark.count, 3);
    await page.mouse.click(mark.x, mark.y);
    await settle(page);
    assert.deepEqual((await page.evaluate(() => HalvexMap.status().fanned)).sort(), SPOT.map((p) => p.id).sort());
    assert.deepEqual(await clusters(page), []);
    const seats = await page.evaluate((ids) => ids.map((id) => HalvexMap.screenPoint(id)), SPOT.map((p) => p.id));
    for (let i = 0; i < seats.length; i++)
        for (let j = i + 1; j < seats.length; j++)
            assert.ok(Math.hypot(seats[i].x - seats[j].x, seats[i].y - seats[j].y) >= 20, 'seats apart');
    await page.screenshot({ path: path.join(SCREENSHOTS, 'cluster-fanned.png') });

    await clearMessages(page);
    await page.mouse.click(seats[1].x, seats[1].y);
    await page.waitForFunction(() => window.__halvexMessages.some((m) => m.name === 'halvexSelect'));
    assert.deepEqual(await messages(page, 'halvexSelect'), [{ id: SPOT[1].id }]);
    // The program answers a selection with these; the point flies into view at its seat.
    await page.evaluate((id) => { HalvexMap.setDetailOpen(true); HalvexMap.flyTo(id); }, SPOT[1].id);
    await settle(page);
    assert.ok((await alone(page)).includes(SPOT[1].id));

    // Far from every point: the top-left corner of the map.
    await page.evaluate(() => HalvexMap.highlight(null));
    await page.mouse.click(60, 60);
    await page.waitForFunction(() => HalvexMap.status().fanned.length === 0);
    await settle(page);
    assert.deepEqual((await clusters(page)).map((c) => c.count), [3], 'folded back into one mark');
    assert.deepEqual(errors, []);
    await context.close();
});

test('the selection stays in the middle of the free part when that part changes', async () => {
    const { page, context, errors } = await pageWith([NEAR_A, FAR]);
    const width = 1280;
    const height = 800;
    const centreOfFree = (cover, w = width, h = height) =>
        ({ x: cover.left + (w - cover.left - cover.right) / 2, y: cover.top + (h - cover.top - cover.bottom) / 2 });
    const expectCentred = async (cover, what, w, h) => {
        await settle(page);
        const at = await page.evaluate((id) => HalvexMap.screenPoint(id), FAR.id);
        const free = centreOfFree(cover, w, h);
        assert.ok(Math.hypot(at.x - free.x, at.y - free.y) < 2, `${what}: ${JSON.stringify(at)} not at ${JSON.stringify(free)}`);
    };
    let cover = { top: 60, right: 360, bottom: 200, left: 300 };
    await page.evaluate(([c, id]) => {
        HalvexMap.setCameraPadding(c.top, c.right, c.bottom, c.left);
        HalvexMap.setDetailOpen(true);
        HalvexMap.flyTo(id);
    }, [cover, FAR.id]);
    await expectCentred(cover, 'after the flight');

    // The rail expands (the list moves right), then a panel folds away.
    for (const change of [{ left: 420 }, { right: 40 }, { bottom: 120 }]) {
        cover = { ...cover, ...change };
        await page.evaluate((c) => HalvexMap.setCameraPadding(c.top, c.right, c.bottom, c.left), cover);
        await expectCentred(cover, JSON.stringify(change));
    }
    // A change that comes while the camera is still flying there re-aims the flight.
    await page.evaluate((id) => { HalvexMap.resetView(); }, FAR.id);
    await settle(page);
    cover = { ...cover, left: 300 };
    await page.evaluate(([c, id]) => {
        HalvexMap.flyTo(id);
        setTimeout(() => HalvexMap.setCameraPadding(c.top, c.right, c.bottom, c.left), 150);
    }, [cover, FAR.id]);
    await page.waitForTimeout(200);
    await expectCentred(cover, 'changed in flight');
    const zoom = await page.evaluate(() => HalvexMap.status().zoom);
    assert.ok(zoom >= 5.2 - 1e-6, `the flight kept its depth: ${zoom}`);

    // The window is resized.
    await page.setViewportSize({ width: 1100, height: 700 });
    await expectCentred(cover, 'resized', 1100, 700);
    assert.deepEqual(errors, []);
    await context.close();
});

test('a thousand projects: cluster marks at the overview, parting on a click', async () => {
    for (const viewport of [{ width: 1380, height: 860 }, { width: 1100, height: 700 }]) {
        const { page, context, errors } = await pageWith(THOUSAND, viewport);
        const name = `${viewport.width}x${viewport.height}`;
        const marks = await clusters(page);
        assert.ok(marks.length > 0 && marks.length <= 24, `${marks.length} marks`);
        assert.equal((await page.evaluate(() => HalvexMap.renderedPOIIds())).length, THOUSAND.length, 'every project in a mark or alone');
        await page.screenshot({ path: path.join(SCREENSHOTS, `thousand-overview-${name}.png`) });
        const biggest = marks.reduce((a, b) => (b.count > a.count ? b : a));
        await page.mouse.click(biggest.x, biggest.y);
        await page.waitForFunction(() => HalvexMap.status().moving);
        await settle(page);
        const after = await clusters(page);
        assert.ok(!after.some((m) => m.count === biggest.count && m.ids.join() === biggest.ids.join()), 'the mark parted');
        await page.screenshot({ path: path.join(SCREENSHOTS, `thousand-clicked-${name}.png`) });
        assert.deepEqual(errors, []);
        await context.close();
    }
});
