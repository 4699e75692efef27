// Build step of the map page: the offline base map, prepared once here instead of at every start.
// Natural Earth's 1:50m countries (world-atlas) are turned into shapes that draw on a flat map
// (halvex-geo.js unwraps and cuts them at the antimeridian) and sliced into vector tiles, zoom 0 to
// MAX_ZOOM, with three layers: countries (polygons), borders (lines between countries) and coast
// (the land's outline). The page reads them through a tile protocol of its own from a script that
// sets window.HalvexWorldTiles = { maxzoom, tiles: { "z/x/y": base64 MVT } }, so nothing is fetched
// over file://. Beyond MAX_ZOOM MapLibre draws the last zoom's tiles larger, which loses nothing
// of 1:50m shapes.
// Usage: node make-world-tiles.mjs OUTPUT.js   (the libraries come from the project's node_modules)
import { GeoJSONVT } from '@maplibre/geojson-vt';
import { fromGeojsonVt } from '@maplibre/vt-pbf';
import { renameSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const MAX_ZOOM = 5;
const EXTENT = 4096;

const output = process.argv[2];
const require = createRequire(import.meta.url);
const HalvexGeo = require('./halvex-geo.js');
const topojson = require('topojson-client');
// The overview (zoom 0 to COARSE_MAX_ZOOM, where the whole world is about a screen wide) draws
// the 1:110m shapes: a seventh of the points, and as much as such a scale can show.
const COARSE_MAX_ZOOM = 2;
const coarse = require('world-atlas/countries-110m.json');
const fine = require('world-atlas/countries-50m.json');

// Vector tiles tell outer rings from holes by their winding, and the cut shapes come in either:
// outer rings counter-clockwise, holes clockwise (GeoJSON's right-hand rule, which MVT's y-down
// coordinates turn into its own rule).
function signedArea(ring) {
    let sum = 0;
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) sum += (ring[j][0] - ring[i][0]) * (ring[i][1] + ring[j][1]);
    return sum / 2;
}

function rewindPolygon(rings) {
    return rings.map((ring, index) => ((signedArea(ring) > 0) === (index === 0) ? ring : ring.slice().reverse()));
}

function rewind(geometry) {
    if (geometry.type === 'Polygon') return { ...geometry, coordinates: rewindPolygon(geometry.coordinates) };
    if (geometry.type === 'MultiPolygon') return { ...geometry, coordinates: geometry.coordinates.map(rewindPolygon) };
    return geometry;
}

function slicers(topology) {
    const options = { maxZoom: MAX_ZOOM, indexMaxZoom: MAX_ZOOM, indexMaxPoints: 0, tolerance: 1.5, extent: EXTENT,
                      buffer: 64 };
    const world = HalvexGeo.worldLayers(topology, topojson);
    return Object.fromEntries(Object.entries(world).map(([name, collection]) => {
        const features = collection.features.map((feature) => ({ ...feature, geometry: rewind(feature.geometry) }));
        return [name, new GeoJSONVT({ ...collection, features }, options)];
    }));
}
const coarseLayers = slicers(coarse);
const fineLayers = slicers(fine);

const tiles = {};
let bytes = 0;
for (let z = 0; z <= MAX_ZOOM; z++) {
    for (let x = 0; x < 2 ** z; x++) {
        for (let y = 0; y < 2 ** z; y++) {
            const tile = {};
            for (const [name, index] of Object.entries(z <= COARSE_MAX_ZOOM ? coarseLayers : fineLayers)) {
                const sliced = index.getTile(z, x, y);
                if (sliced && sliced.features.length) tile[name] = sliced;
            }
            if (!Object.keys(tile).length) continue;
            const data = fromGeojsonVt(tile, { version: 2, extent: EXTENT });
            bytes += data.length;
            tiles[`${z}/${x}/${y}`] = Buffer.from(data).toString('base64');
        }
    }
}
const script = `window.HalvexWorldTiles = ${JSON.stringify({ maxzoom: MAX_ZOOM, tiles })};\n`;
writeFileSync(output + '.tmp', script);
renameSync(output + '.tmp', output);
console.log(`world tiles: ${Object.keys(tiles).length} tiles, ${bytes} bytes of MVT, ${script.length} bytes of script`);
