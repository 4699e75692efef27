// Clusters of the map's points: at each whole zoom, points whose marks would overlap are gathered
// into one node with their count, the way the map then draws them. Built once per point list
// (a grid per zoom, from the deepest up, each level gathering the one below), so a zoom change
// only picks a level. Some points are kept out (the selection, a fanned-out group): they are
// always drawn alone. Pure functions; the page and the tests use the same code.
(function (root, factory) {
    const api = factory();
    if (typeof module === 'object' && module.exports) module.exports = api;
    else root.HalvexCluster = api;
})(typeof self !== 'undefined' ? self : this, function () {
    'use strict';

    const TILE_SIZE = 512; // MapLibre's world is 512 × 2^zoom pixels wide

    // Web Mercator in units of the world's width, as MapLibre projects.
    function worldX(lng) {
        return (lng + 180) / 360;
    }

    function worldY(lat) {
        const clamped = Math.max(-85.05112878, Math.min(85.05112878, lat));
        const sin = Math.sin((clamped * Math.PI) / 180);
        return 0.5 - Math.log((1 + sin) / (1 - sin)) / (4 * Math.PI);
    }

    function lngOf(x) {
        return x * 360 - 180;
    }

    function latOf(y) {
        return (360 / Math.PI) * Math.atan(Math.exp((0.5 - y) * 2 * Math.PI)) - 90;
    }

    // One level: each node not yet taken gathers every other untaken node within `r` of it
    // (weighted centre, members in order). Deterministic: the input order decides.
    function gather(nodes, r) {
        const cells = new Map();
        const cellOf = (v) => Math.floor(v / r);
        // A number per cell: fewer than 2^22 cells across even at the deepest zoom.
        const cellKey = (cx, cy) => cx * 4194304 + cy;
        nodes.forEach((node, index) => {
            const key = cellKey(cellOf(node.x), cellOf(node.y));
            if (!cells.has(key)) cells.set(key, []);
            cells.get(key).push(index);
        });
        const taken = new Uint8Array(nodes.length);
        const out = [];
        nodes.forEach((node, index) => {
            if (taken[index]) return;
            taken[index] = 1;
            const cx = cellOf(node.x);
            const cy = cellOf(node.y);
            const near = [];
            for (let dx = -1; dx <= 1; dx++) {
                for (let dy = -1; dy <= 1; dy++) {
                    for (const other of cells.get(cellKey(cx + dx, cy + dy)) || []) {
                        if (taken[other]) continue;
                        const o = nodes[other];
                        const dx = o.x - node.x;
                        const dy = o.y - node.y;
                        if (dx * dx + dy * dy <= r * r) near.push(other);
                    }
                }
            }
            if (!near.length) {
                out.push(node);
                return;
            }
            near.sort((a, b) => a - b);
            let weight = node.ids.length;
            let x = node.x * weight;
            let y = node.y * weight;
            const ids = node.ids.slice();
            for (const other of near) {
                taken[other] = 1;
                const o = nodes[other];
                x += o.x * o.ids.length;
                y += o.y * o.ids.length;
                weight += o.ids.length;
                for (const id of o.ids) ids.push(id);
            }
            out.push({ x: x / weight, y: y / weight, ids });
        });
        return out;
    }

    // points: [{ id, lng, lat }]; radius in screen pixels; keep: ids never gathered.
    function build(points, { radius = 12, maxZoom = 16, keep = new Set() } = {}) {
        const alone = [];
        let nodes = [];
        for (const p of points) {
            const node = { x: worldX(p.lng), y: worldY(p.lat), ids: [p.id] };
            (keep.has(p.id) ? alone : nodes).push(node);
        }
        const singles = nodes;
        const levels = new Array(maxZoom + 1);
        for (let z = maxZoom; z >= 0; z--) {
            nodes = gather(nodes, radius / (TILE_SIZE * Math.pow(2, z)));
            levels[z] = nodes;
        }
        // Where each point sits at each level, to tell at which zoom a cluster parts.
        const homes = levels.map((level) => {
            const home = new Map();
            level.forEach((node, index) => {
                for (const id of node.ids) home.set(id, index);
            });
            return home;
        });
        return { levels, homes, alone, points: singles, maxZoom };
    }

    function toNode(node, z) {
        const count = node.ids.length;
        return {
            key: count === 1 ? 'p:' + node.ids[0] : 'c:' + z + ':' + node.ids[0],
            lng: lngOf(node.x),
            lat: latOf(node.y),
            ids: node.ids,
            count,
        };
    }

    // What the map shows at `zoom`: nodes of one member (a point) or more (a cluster). Below the
    // deepest clustered zoom every point stands alone.
    function nodesAt(index, zoom) {
        const z = Math.max(Math.floor(zoom), 0);
        const kept = index.alone.map((node) => toNode(node, z));
        if (z > index.maxZoom) return kept.concat(index.points.map((node) => toNode(node, z)));
        return kept.concat(index.levels[z].map((node) => toNode(node, z)));
    }

    // The first whole zoom above `zoom` at which `ids` no longer sit in one node, or null when they
    // stay together down to the deepest clustered zoom (points on the same spot: fan them out).
    function partingZoom(index, ids, zoom) {
        for (let z = Math.max(Math.floor(zoom) + 1, 0); z <= index.maxZoom; z++) {
            const home = index.homes[z];
            const first = home.get(ids[0]);
            if (ids.some((id) => home.get(id) !== first)) return z;
        }
        return null;
    }

    // Offsets in pixels for `count` marks around a centre: one ring with about `spacing` between
    // neighbours, never tighter than `minRadius`; the first at the top, clockwise.
    function fanOffsets(count, { spacing = 30, minRadius = 26 } = {}) {
        const radius = Math.max(minRadius, (count * spacing) / (2 * Math.PI));
        const out = [];
        for (let i = 0; i < count; i++) {
            const angle = -Math.PI / 2 + (2 * Math.PI * i) / count;
            out.push([radius * Math.cos(angle), radius * Math.sin(angle)]);
        }
        return out;
    }

    return { build, nodesAt, partingZoom, fanOffsets, worldX, worldY };
});
