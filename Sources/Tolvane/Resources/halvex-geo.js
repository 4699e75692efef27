// Geometry for the offline base map: Natural Earth shapes from world-atlas are stitched across
// the antimeridian (made for spherical renderers), so a flat map would draw long streaks from
// -180 to 180. Rings and lines are unwrapped to continuous longitudes, polar rings are closed
// along the pole, and everything is cut back into the [-180, 180] strip. The build runs
// worldLayers once (make-world-tiles.mjs); the page itself cuts only its arcs and wind arrows.
(function (root, factory) {
    const api = factory();
    if (typeof module === 'object' && module.exports) module.exports = api;
    else root.HalvexGeo = api;
})(typeof self !== 'undefined' ? self : this, function () {
    'use strict';

    const POLE_LATITUDE = 89.999;

    function unwrap(points) {
        const out = [];
        let offset = 0;
        for (let i = 0; i < points.length; i++) {
            const [lng, lat] = points[i];
            if (i > 0) {
                const step = lng - points[i - 1][0];
                if (step > 180) offset -= 360;
                else if (step < -180) offset += 360;
            }
            out.push([lng + offset, lat]);
        }
        return out;
    }

    function isClosed(ring) {
        const a = ring[0];
        const b = ring[ring.length - 1];
        return a[0] === b[0] && a[1] === b[1];
    }

    // A ring around a pole comes back 360 degrees away from where it started once unwrapped;
    // closing it along the pole turns it into an ordinary polygon on a flat map.
    function isPolar(ring) {
        return Math.abs(ring[ring.length - 1][0] - ring[0][0]) >= 180;
    }

    function onPole(ring) {
        return ring.every((p) => Math.abs(p[1]) > 89.9);
    }

    function closeAroundPole(ring) {
        const first = ring[0];
        const last = ring[ring.length - 1];
        if (!isPolar(ring)) return ring;
        const meanLat = ring.reduce((sum, p) => sum + p[1], 0) / ring.length;
        const poleLat = meanLat < 0 ? -POLE_LATITUDE : POLE_LATITUDE;
        return ring.concat([[last[0], poleLat], [first[0], poleLat], [first[0], first[1]]]);
    }

    function shift(points, dx) {
        return dx === 0 ? points : points.map(([lng, lat]) => [lng + dx, lat]);
    }

    function crossAt(a, b, x) {
        const t = (x - a[0]) / (b[0] - a[0]);
        return [x, a[1] + t * (b[1] - a[1])];
    }

    // Sutherland-Hodgman against one vertical edge; keep(p) tells the inner side.
    function clipRingEdge(ring, x, keep) {
        const out = [];
        for (let i = 0; i < ring.length; i++) {
            const cur = ring[i];
            const prev = ring[(i + ring.length - 1) % ring.length];
            const curIn = keep(cur[0]);
            const prevIn = keep(prev[0]);
            if (curIn) {
                if (!prevIn) out.push(crossAt(prev, cur, x));
                out.push(cur);
            } else if (prevIn) {
                out.push(crossAt(prev, cur, x));
            }
        }
        return out;
    }

    function ringArea(ring) {
        let area = 0;
        for (let i = 0, j = ring.length - 1; i < ring.length; j = i++)
            area += (ring[j][0] - ring[i][0]) * (ring[j][1] + ring[i][1]);
        return area / 2;
    }

    // Cuts a closed ring to the [-180, 180] strip; returns a closed ring or null when nothing is left.
    function clipRing(ring) {
        let open = isClosed(ring) ? ring.slice(0, -1) : ring.slice();
        open = clipRingEdge(open, -180, (x) => x >= -180);
        open = clipRingEdge(open, 180, (x) => x <= 180);
        if (open.length < 3 || Math.abs(ringArea(open)) < 1e-9) return null;
        return open.concat([open[0]]);
    }

    function lngRange(points) {
        let min = Infinity;
        let max = -Infinity;
        for (const [lng] of points) {
            if (lng < min) min = lng;
            if (lng > max) max = lng;
        }
        return [min, max];
    }

    // The world copies (shifted by -360, 0 or 360) of a span that reach into [-180, 180].
    function copyShifts(min, max) {
        return [-360, 0, 360].filter((dx) => max + dx > -180 && min + dx < 180);
    }

    // One polygon (outer ring first, then holes) becomes one or more polygons inside the strip.
    // Spherical data describes Antarctica as the area between a ring drawn along the pole and
    // the coast; on a flat map the coast, closed along the pole, is the outline itself.
    function splitPolygon(rings) {
        const unwrapped = rings.filter((ring) => ring.length >= 4).map(unwrap).filter((ring) => !onPole(ring));
        if (!unwrapped.length) return [];
        const polar = unwrapped.findIndex(isPolar);
        if (polar > 0) unwrapped.unshift(unwrapped.splice(polar, 1)[0]);
        const outer = closeAroundPole(unwrapped[0]);
        const [min, max] = lngRange(outer);
        const centre = (min + max) / 2;
        const holes = unwrapped.slice(1).map((hole) => {
            const [hMin, hMax] = lngRange(hole);
            return shift(hole, 360 * Math.round((centre - (hMin + hMax) / 2) / 360));
        });
        const polygons = [];
        for (const dx of copyShifts(min, max)) {
            const shell = clipRing(shift(outer, dx));
            if (!shell) continue;
            const kept = holes.map((hole) => clipRing(shift(hole, dx))).filter(Boolean);
            polygons.push([shell].concat(kept));
        }
        return polygons;
    }

    // Cuts an unwrapped line to the [-180, 180] strip; a line may leave and re-enter it.
    function clipLine(line) {
        const pieces = [];
        let current = [];
        const inside = (p) => p[0] >= -180 && p[0] <= 180;
        for (let i = 0; i < line.length; i++) {
            const p = line[i];
            if (i > 0) {
                const q = line[i - 1];
                for (const edge of [-180, 180]) {
                    const crosses = (q[0] - edge) * (p[0] - edge) < 0;
                    if (!crosses) continue;
                    const hit = crossAt(q, p, edge);
                    if (inside(q)) {
                        current.push(hit);
                        pieces.push(current);
                        current = [];
                    } else {
                        current = [hit];
                    }
                }
            }
            if (inside(p)) current.push(p);
        }
        pieces.push(current);
        return pieces.filter((piece) => piece.length >= 2);
    }

    function splitLine(line) {
        if (line.length < 2) return [];
        const unwrapped = unwrap(line);
        const [min, max] = lngRange(unwrapped);
        const out = [];
        for (const dx of copyShifts(min, max)) out.push(...clipLine(shift(unwrapped, dx)));
        return out;
    }

    function splitGeometry(geometry) {
        if (!geometry) return null;
        switch (geometry.type) {
        case 'Polygon':
            return { type: 'MultiPolygon', coordinates: splitPolygon(geometry.coordinates) };
        case 'MultiPolygon':
            return { type: 'MultiPolygon', coordinates: geometry.coordinates.flatMap(splitPolygon) };
        case 'LineString':
            return { type: 'MultiLineString', coordinates: splitLine(geometry.coordinates) };
        case 'MultiLineString':
            return { type: 'MultiLineString', coordinates: geometry.coordinates.flatMap(splitLine) };
        default:
            return geometry;
        }
    }

    function featureCollection(features) {
        return { type: 'FeatureCollection', features };
    }

    // Countries as fills, inner borders and coastlines as lines, all cut at the antimeridian.
    function worldLayers(topology, topojson) {
        const countries = topojson.feature(topology, topology.objects.countries).features
            .filter((f) => f.geometry)
            .map((f) => ({ type: 'Feature', id: Number(f.id) || 0, properties: { name: String(f.properties && f.properties.name || '') },
                           geometry: splitGeometry(f.geometry) }));
        const borders = splitGeometry(topojson.mesh(topology, topology.objects.countries, (a, b) => a !== b));
        const coast = splitGeometry(topojson.mesh(topology, topology.objects.land));
        return {
            countries: featureCollection(countries),
            borders: featureCollection([{ type: 'Feature', properties: {}, geometry: borders }]),
            coast: featureCollection([{ type: 'Feature', properties: {}, geometry: coast }]),
        };
    }

    // Meridians and parallels every `step` degrees: a real reference grid, drawn faintly.
    function graticule(step) {
        const lines = [];
        for (let lng = -180; lng <= 180; lng += step) {
            const line = [];
            for (let lat = -85; lat <= 85; lat += 5) line.push([lng, lat]);
            lines.push(line);
        }
        for (let lat = -75; lat <= 75; lat += step) {
            const line = [];
            for (let lng = -180; lng <= 180; lng += 5) line.push([lng, lat]);
            lines.push(line);
        }
        return featureCollection([{ type: 'Feature', properties: {}, geometry: { type: 'MultiLineString', coordinates: lines } }]);
    }

    return { unwrap, closeAroundPole, splitPolygon, splitLine, splitGeometry, worldLayers, graticule };
});
