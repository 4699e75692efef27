// The offline world geometry: Natural Earth shapes cut at the antimeridian for a flat map.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const HalvexGeo = require('../../Sources/Tolvane/Resources/halvex-geo.js');
const topojson = require('topojson-client');
const topology = require('world-atlas/countries-50m.json');

const world = HalvexGeo.worldLayers(topology, topojson);
const country = (name) => world.countries.features.find((f) => f.properties.name === name);
const points = (feature) => feature.geometry.coordinates.flat(2);

// Every segment of every ring or line stays inside [-180, 180] and never jumps across the
// map; only the closing edge along the pole may run the full width.
function assertNoStreaks(lines, what) {
    for (const line of lines) {
        for (let i = 0; i < line.length; i++) {
            const [lng, lat] = line[i];
            assert.ok(lng >= -180 && lng <= 180, `${what}: longitude ${lng} outside the map`);
            if (i === 0) continue;
            const jump = Math.abs(lng - line[i - 1][0]);
            const alongPole = Math.abs(lat) > 89.9 && Math.abs(line[i - 1][1]) > 89.9;
            assert.ok(jump <= 90 || alongPole, `${what}: a segment jumps ${jump} degrees at latitude ${lat}`);
        }
    }
}

test('no country, border or coastline streaks across the map', () => {
    for (const feature of world.countries.features)
        for (const polygon of feature.geometry.coordinates) assertNoStreaks(polygon, feature.properties.name);
    assertNoStreaks(world.borders.features[0].geometry.coordinates, 'borders');
    assertNoStreaks(world.coast.features[0].geometry.coordinates, 'coast');
});

test('shapes across the antimeridian keep both halves', () => {
    for (const name of ['Russia', 'Fiji']) {
        const lngs = points(country(name)).map((p) => p[0]);
        assert.ok(lngs.some((lng) => lng > 179.9), `${name} reaches 180 from the west`);
        assert.ok(lngs.some((lng) => lng < -179.9), `${name} goes on east of 180`);
    }
    const russiaEast = country('Russia').geometry.coordinates.filter((polygon) => polygon[0].every((p) => p[0] < 0));
    assert.ok(russiaEast.length > 0, 'Chukotka east of 180 is its own polygon');
});

test('Antarctica is closed along the south pole across the whole width', () => {
    const antarctica = country('Antarctica');
    const main = antarctica.geometry.coordinates.map((polygon) => polygon[0]).sort((a, b) => b.length - a.length)[0];
    const lngs = main.map((p) => p[0]);
    assert.equal(Math.min(...lngs), -180);
    assert.equal(Math.max(...lngs), 180);
    assert.ok(main.some((p) => p[1] < -89.9), 'the outline runs along the pole');
    assert.ok(main.every((p) => p[1] < -60), 'no part of the outline is drawn elsewhere');
    assert.deepEqual(main[0], main[main.length - 1], 'the ring is closed');
});

test('lines and polygons crossing 180 are cut at the edge', () => {
    const pieces = HalvexGeo.splitLine([[170, 10], [-170, 20]]).sort((a, b) => b[0][0] - a[0][0]);
    assert.deepEqual(pieces, [[[170, 10], [180, 15]], [[-180, 15], [-170, 20]]]);
    const square = HalvexGeo.splitPolygon([[[170, 0], [-170, 0], [-170, 10], [170, 10], [170, 0]]]);
    assert.equal(square.length, 2);
    const spans = square.map((polygon) => polygon[0].map((p) => p[0])).map((xs) => [Math.min(...xs), Math.max(...xs)]);
    assert.deepEqual(spans.sort((a, b) => a[0] - b[0]), [[-180, -170], [170, 180]]);
    assert.deepEqual(HalvexGeo.splitPolygon([[[10, 0], [20, 0], [20, 10], [10, 0]]]), [[[[10, 0], [20, 0], [20, 10], [10, 0]]]]);
});
