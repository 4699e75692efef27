// The map's clustering on its own: which points share a mark at a zoom, when a mark parts, and
// the seats of a fanned-out group.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const HalvexCluster = require('../../Sources/Tolvane/Resources/halvex-cluster.js');

const at = (id, lng, lat) => ({ id, lng, lat });
const counts = (index, zoom) => HalvexCluster.nodesAt(index, zoom).map((n) => n.count).sort((a, b) => a - b);

test('points closer than the radius share one node, with their weighted centre', () => {
    // 16 km apart at 30° N, and one far away.
    const index = HalvexCluster.build([at('a', 120, 30), at('b', 120.166, 30), at('far', 104, 30)], { radius: 24 });
    assert.deepEqual(counts(index, 2.25), [1, 2]);
    const pair = HalvexCluster.nodesAt(index, 2.25).find((n) => n.count === 2);
    assert.deepEqual(pair.ids, ['a', 'b']);
    assert.ok(Math.abs(pair.lng - 120.083) < 1e-3 && Math.abs(pair.lat - 30) < 1e-6);
    // They part at the first whole zoom where 16 km is more than 24 pixels (15 at zoom 6, 30 at 7),
    // and stay apart deeper.
    const parting = HalvexCluster.partingZoom(index, pair.ids, 2.25);
    assert.equal(parting, 7);
    assert.deepEqual(counts(index, parting), [1, 1, 1]);
    assert.deepEqual(counts(index, 17), [1, 1, 1]);
});

test('kept points are never gathered; points on one spot never part', () => {
    const spot = [at('x', 10, 10), at('y', 10, 10), at('z', 10, 10)];
    const index = HalvexCluster.build(spot, { keep: new Set(['y']) });
    assert.deepEqual(counts(index, 3), [1, 2]);
    assert.equal(HalvexCluster.partingZoom(index, ['x', 'z'], 3), null);
});

test('a fanned-out group is seated on a ring, neighbours about the spacing apart', () => {
    for (const count of [2, 3, 12, 40]) {
        const seats = HalvexCluster.fanOffsets(count, { spacing: 30, minRadius: 26 });
        assert.equal(seats.length, count);
        const radius = Math.hypot(...seats[0]);
        assert.ok(radius >= 26 - 1e-9);
        for (const seat of seats) assert.ok(Math.abs(Math.hypot(...seat) - radius) < 1e-9);
        const gap = Math.hypot(seats[1][0] - seats[0][0], seats[1][1] - seats[0][1]);
        assert.ok(gap >= 29, `${count}: ${gap}`);
    }
});

test('every one of a thousand points is in exactly one node at every zoom', () => {
    const points = Array.from({ length: 1000 }, (_, i) => at(`p${i}`, 100 + (i * 7919) % 300 / 10, 20 + (i * 104729) % 200 / 10));
    const index = HalvexCluster.build(points);
    for (let zoom = 0; zoom <= 17; zoom++) {
        const ids = HalvexCluster.nodesAt(index, zoom).flatMap((n) => n.ids);
        assert.equal(new Set(ids).size, 1000);
        assert.equal(ids.length, 1000);
    }
    assert.equal(HalvexCluster.nodesAt(index, 17).length, 1000);
});
