// Tolvane's map page: an offline base map from Natural Earth, the project points sent by the
// program, and optional online layers (3D buildings from keyless vector tiles, wind from
// Open-Meteo) that draw nothing when the network is away. Names only ever reach the DOM as
// text (textContent); MapLibre draws no text at all here.
(function () {
    'use strict';

    const INITIAL_VIEW = { center: [92, 14], zoom: 2.25, pitch: 0, bearing: 0 };
    // Drawn after the points' first frame (see showDecor).
    const DECOR_LAYERS = ['graticule', 'borders'];
    const FIRST_FRAME_WAIT_MS = 1500;
    const NO_PADDING = { top: 0, bottom: 0, left: 0, right: 0 };
    const DETAIL_PADDING = { top: 0, bottom: 230, left: 0, right: 0 };
    const TILEJSON_URL = 'https://tiles.openfreemap.org/planet';
    const WIND_URL = 'https://api.open-meteo.com/v1/forecast';
    const NETWORK_TIMEOUT_MS = 6000;
    const WIND_MAX_AGE_MS = 60 * 60 * 1000;
    const WIND_RETRY_MS = 2 * 60 * 1000;
    const PULSE_MS = 1800;
    // Points closer than this many pixels at a zoom are one cluster mark there; below the deepest
    // clustered zoom points on the same spot are fanned out instead.
    const CLUSTER = { radius: 24, maxZoom: 16 };
    const RECENTRE_MS = 300;
    const NO_TRANSITION = { duration: 0, delay: 0 };

    // A point's colours come with it from the program's table of states; these are the page's own.
    const POINT = {
        fallback: '#64748b', // a point sent without a colour: neutral, never the clean green
        pending: '#f59e0b', // arcs to projects that need attention
        selected: '#a5f3fc',
    };
    // States drawn hollow: a folder without git, a repository without commits.
    const NEUTRAL_STATES = new Set(['noGit', 'noCommits']);

    const THEMES = {
        dark: {
            background: '#070a0e', land: '#121a23', borders: 'rgba(100, 116, 139, 0.42)', coast: '#1f4656',
            graticule: 'rgba(103, 232, 249, 0.07)', water: '#070a0e', roads: 'rgba(125, 211, 252, 0.16)',
            buildings: '#1b2733', arcs: '#67e8f9', coreStroke: '#0b0d11', hover: 'rgba(255, 255, 255, 0.75)',
            clusterFill: 'rgba(8, 12, 17, 0.9)',
        },
        light: {
            background: '#c9d6e1', land: '#f3f4f1', borders: 'rgba(71, 85, 105, 0.38)', coast: '#7f9db1',
            graticule: 'rgba(15, 23, 42, 0.08)', water: '#c9d6e1', roads: 'rgba(71, 85, 105, 0.28)',
            buildings: '#d5d9de', arcs: '#0e7490', coreStroke: '#ffffff', hover: 'rgba(15, 23, 42, 0.7)',
            clusterFill: 'rgba(15, 23, 42, 0.85)',
        },
    };

    const state = {
        idle: false, // true once MapLibre has drawn everything and schedules no further frame
        pointsDrawnAt: null, // when the first frame with a list's points was drawn (ms since the epoch)
        pois: [],
        poisBase64: null, // the list last drawn, as the program sent it
        byId: new Map(),
        order: new Map(), // id → position in the list, for the drawing order
        clusters: null, // HalvexCluster index of the list, the selection and the fan kept out
        level: -1, // the whole zoom the drawn points were gathered for
        shown: [], // the nodes drawn: points and clusters
        nodesByKey: new Map(),
        fan: null, // { key, ids, centre, at: id → [lng, lat] } while a group on one spot is fanned out
        aim: null, // { id, zoom, pitch } of the last flight to the selection
        selectedId: null,
        hoverId: null,
        hoverCluster: null,
        dark: true,
        buildings: true,
        arcs: true,
        wind: true,
        detailOpen: false,
        cover: null, // what the program's panels cover of the map, edge by edge
        suspended: false,
        reducedMotion: false, // flights become jumps, the pulse a still ring
        online: null, // null: not probed, false: unreachable, object: the tile source description
        onlineProbe: null,
        windFetchedAt: 0,
        windFailedAt: 0,
        windRequest: null,
        windArrows: 0,
        arcCount: 0,
        loaded: false,
        pulse: null, // { start, frame } while animating, { timer } while held still
    };

    function post(name, body) {
        try {
            const handlers = window.webkit && window.webkit.messageHandlers;
            const handler = handlers && handlers[name];
            if (handler && typeof handler.postMessage === 'function') handler.postMessage(body);
        } catch (e) {
            // The host went away; nothing to tell.
        }
    }

    function debug(message) {
        post('halvexDebug', { message: String(message) });
    }

    function emptyCollection() {
        return { type: 'FeatureCollection', features: [] };
    }

    // --- points -------------------------------------------------------------------------------

    function decodeBase64Json(b64) {
        const binary = atob(String(b64));
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
        return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
    }

    function toColor(value) {
        return typeof value === 'string' && /^#[0-9a-fA-F]{6}$/.test(value) ? value : '';
    }

    function sanitizePoint(raw) {
        if (!raw || typeof raw !== 'object' || typeof raw.id !== 'string') return null;
        const lng = Number(raw.lng);
        const lat = Number(raw.lat);
        if (!Number.isFinite(lng) || !Number.isFinite(lat) || Math.abs(lat) > 90) return null;
        return {
            id: raw.id,
            name: typeof raw.name === 'string' ? raw.name : '',
            place: typeof raw.place === 'string' ? raw.place : '',
            lng: ((((lng + 180) % 360) + 360) % 360) - 180,
            lat,
            state: typeof raw.state === 'string' ? raw.state : '',
            color: toColor(raw.color) || POINT.fallback,
            ring: toColor(raw.ring),
            attention: raw.attention === true,
        };
    }

    // Where a point is drawn: its place, or its seat in a fanned-out group.
    function shownAt(p) {
        const seat = state.fan && state.fan.at.get(p.id);
        return seat || [p.lng, p.lat];
    }

    // Projects needing attention are drawn over the others; a ring (commits to move) next.
    function urgency(p) {
        return (p.attention ? 2 : 0) + (p.ring ? 1 : 0);
    }

    function pointFeature(p) {
        return {
            type: 'Feature',
            properties: {
                id: p.id,
                color: p.color,
                ring: p.ring,
                neutral: NEUTRAL_STATES.has(p.state),
                rank: urgency(p) - state.order.get(p.id) / 1e6,
            },
            geometry: { type: 'Point', coordinates: shownAt(p) },
        };
    }

    // A cluster mark: its count, outlined in the colour of its most urgent member.
    function clusterFeature(node) {
        const members = node.ids.map((id) => state.byId.get(id));
        const urgent = members.reduce((best, p) => (urgency(p) > urgency(best) ? p : best));
        return {
            type: 'Feature',
            properties: {
                cluster: node.key,
                count: node.count,
                color: urgent.color,
                pending: members.some((p) => p.attention),
                rank: 10 + node.count,
            },
            geometry: { type: 'Point', coordinates: [node.lng, node.lat] },
        };
    }

    function pointFeatures() {
        return {
            type: 'FeatureCollection',
            features: state.shown.map((node) =>
                node.count === 1 ? pointFeature(state.byId.get(node.ids[0])) : clusterFeature(node)),
        };
    }

    // --- arcs: each scan root's projects tied to its most recently committed one ---------------

    function rootOf(id) {
        const trimmed = id.replace(/\/+$/, '');
        const cut = trimmed.lastIndexOf('/');
        return cut > 0 ? trimmed.slice(0, cut) : '';
    }

    function curve(from, to) {
        let toLng = to[0];
        while (toLng - from[0] > 180) toLng -= 360;
        while (toLng - from[0] < -180) toLng += 360;
        const dx = toLng - from[0];
        const dy = to[1] - from[1];
        const length = Math.hypot(dx, dy);
        const bend = 0.22 * length;
        const control = [(from[0] + toLng) / 2 - (dy / length) * bend, (from[1] + to[1]) / 2 + (dx / length) * bend];
        const points = [];
        for (let i = 0; i <= 32; i++) {
            const t = i / 32;
            const u = 1 - t;
            points.push([
                u * u * from[0] + 2 * u * t * control[0] + t * t * toLng,
                Math.max(-85, Math.min(85, u * u * from[1] + 2 * u * t * control[1] + t * t * to[1])),
            ]);
        }
        return points;
    }

    function arcFeatures() {
        const hubs = new Map();
        const features = [];
        for (const p of state.pois) {
            const root = rootOf(p.id);
            const hub = hubs.get(root);
            if (!hub) {
                hubs.set(root, p);
                continue;
            }
            if (Math.hypot(p.lng - hub.lng, p.lat - hub.lat) < 0.25) continue;
            const lines = HalvexGeo.splitLine(curve([hub.lng, hub.lat], [p.lng, p.lat]));
            if (!lines.length) continue;
            features.push({
                type: 'Feature',
                properties: { pending: p.attention },
                geometry: { type: 'MultiLineString', coordinates: lines },
            });
        }
        return { type: 'FeatureCollection', features };
    }

    // --- wind -----------------------------------------------------------------------------------

    // 126 places, 20 degrees apart: enough for the overview and gentle on the free service.
    function windGrid() {
        const lats = [];
        const lngs = [];
        for (let lat = -60; lat <= 60; lat += 20) {
            for (let lng = -180; lng < 180; lng += 20) {
                lats.push(lat);
                lngs.push(lng);
            }
        }
        return { lats, lngs };
    }

    // One arrow per sample, pointing where the air goes, longer and warmer in colour when faster.
    function windArrow(lng, lat, speed, fromDegrees) {
        const heading = ((fromDegrees + 180) * Math.PI) / 180;
        const length = Math.min(9, 1.4 + speed * 0.5);
        const stretch = 1 / Math.max(0.25, Math.cos((lat * Math.PI) / 180));
        const ux = Math.sin(heading) * stretch;
        const uy = Math.cos(heading);
        const tail = [lng - (ux * length) / 2, lat - (uy * length) / 2];
        const tip = [lng + (ux * length) / 2, lat + (uy * length) / 2];
        const barb = (angle) => {
            const a = heading + angle;
            return [tip[0] + Math.sin(a) * stretch * length * 0.3, tip[1] + Math.cos(a) * length * 0.3];
        };
        return [[tail, tip], [barb(Math.PI * 0.82), tip, barb(-Math.PI * 0.82)]];
    }

    function windFeatures(samples) {
        const features = [];
        for (const s of samples) {
            const lines = windArrow(s.lng, s.lat, s.speed, s.direction).flatMap((line) => HalvexGeo.splitLine(line));
            features.push({
                type: 'Feature',
                properties: { speed: s.speed },
                geometry: { type: 'MultiLineString', coordinates: lines },
            });
        }
        return { type: 'FeatureCollection', features };
    }

    function parseWind(json, grid) {
        const entries = Array.isArray(json) ? json : [json];
        const samples = [];
        entries.forEach((entry, index) => {
            const current = entry && entry.current;
            if (!current) return;
            const speed = Number(current.wind_speed_10m);
            const direction = Number(current.wind_direction_10m);
            if (!Number.isFinite(speed) || !Number.isFinite(direction) || speed < 0) return;
            const lat = Number(entry.latitude);
            const lng = Number(entry.longitude);
            samples.push({
                lat: Number.isFinite(lat) ? lat : grid.lats[index],
                lng: Number.isFinite(lng) ? lng : grid.lngs[index],
                speed,
                direction,
            });
        });
        return samples;
    }

    async function fetchJson(url) {
        if (navigator.onLine === false) throw new Error('offline');
        const controller = new AbortController();
        const timer = setTimeout(() => controller.abort(), NETWORK_TIMEOUT_MS);
        try {
            const response = await fetch(url, { signal: controller.signal, credentials: 'omit' });
            if (!response.ok) throw new Error('HTTP ' + response.status);
            return await response.json();
        } finally {
            clearTimeout(timer);
        }
    }

    function refreshWind(map) {
        if (!state.wind || state.windRequest) return;
        const now = Date.now();
        if (now - state.windFetchedAt < WIND_MAX_AGE_MS) return;
        if (now - state.windFailedAt < WIND_RETRY_MS) return;
        const grid = windGrid();
        const url = WIND_URL + '?latitude=' + grid.lats.join(',') + '&longitude=' + grid.lngs.join(',') +
            '&current=wind_speed_10m,wind_direction_10m&wind_speed_unit=ms&timezone=GMT';
        state.windRequest = fetchJson(url)
            .then((json) => {
                const samples = parseWind(json, grid);
                if (!samples.length) throw new Error('no wind samples');
                state.windFetchedAt = Date.now();
                map.getSource('wind').setData(windFeatures(samples));
                state.windArrows = samples.length;
            })
            .catch((error) => {
                state.windFailedAt = Date.now();
                debug('wind unavailable: ' + (error && error.message || error));
            })
            .finally(() => { state.windRequest = null; });
    }

    // --- online vector tiles (buildings, roads, detailed water) ---------------------------------

    function validTileSource(json) {
        if (!json || !Array.isArray(json.tiles) || !json.tiles.length) return null;
        const tiles = json.tiles.filter((t) => typeof t === 'string' && /^https:\/\//.test(t));
        if (!tiles.length) return null;
        return {
            type: 'vector',
            tiles,
            minzoom: Number(json.minzoom) || 0,
            maxzoom: Math.min(Number(json.maxzoom) || 14, 16),
            attribution: '© OpenFreeMap © OpenMapTiles © OpenStreetMap',
        };
    }

    function addOnlineLayers(map, source) {
        if (map.getSource('omt')) return;
        map.addSource('omt', source);
        const theme = currentTheme();
        map.addLayer({ id: 'omt-water', type: 'fill', source: 'omt', 'source-layer': 'water', minzoom: 5,
                       paint: { 'fill-color': theme.water } }, 'graticule');
        map.addLayer({ id: 'omt-roads', type: 'line', source: 'omt', 'source-layer': 'transportation', minzoom: 7,
                       paint: { 'line-color': theme.roads,
                                'line-width': ['interpolate', ['linear'], ['zoom'], 7, 0.4, 16, 2.2] } }, 'arcs');
        map.addLayer({ id: 'omt-buildings', type: 'fill-extrusion', source: 'omt', 'source-layer': 'building', minzoom: 13,
                       layout: { visibility: state.buildings ? 'visible' : 'none' },
                       paint: { 'fill-extrusion-color': theme.buildings,
                                'fill-extrusion-height': ['coalesce', ['get', 'render_height'], 8],
                                'fill-extrusion-base': ['coalesce', ['get', 'render_min_height'], 0],
                                'fill-extrusion-opacity': 0.85 } }, 'arcs');
    }

    function probeOnline(map) {
        if (state.onlineProbe || !state.buildings) return;
        state.onlineProbe = fetchJson(TILEJSON_URL)
            .then((json) => {
                const source = validTileSource(json);
                if (!source) throw new Error('unusable tile description');
                state.online = source;
                addOnlineLayers(map, source);
            })
            .catch((error) => {
                state.online = false;
                debug('vector tiles unavailable: ' + (error && error.message || error));
            });
    }

    // --- style ----------------------------------------------------------------------------------

    function currentTheme() {
        return state.dark ? THEMES.dark : THEMES.light;
    }

    // The offline base map, tiled when the program was built (make-world-tiles.mjs): answered from
    // the script's table, without any request.
    const WORLD_PROTOCOL = 'halvex-world';

    function serveWorldTiles(tiles) {
        maplibregl.addProtocol(WORLD_PROTOCOL, (params) => {
            const b64 = tiles.tiles[params.url.slice(WORLD_PROTOCOL.length + 3)];
            if (!b64) return Promise.resolve({ data: new ArrayBuffer(0) });
            const binary = atob(b64);
            const bytes = new Uint8Array(binary.length);
            for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
            return Promise.resolve({ data: bytes.buffer });
        });
        return { type: 'vector', tiles: [WORLD_PROTOCOL + '://{z}/{x}/{y}'], minzoom: 0, maxzoom: tiles.maxzoom,
                 attribution: 'Natural Earth' };
    }

    function buildStyle(world) {
        const theme = currentTheme();
        const status = ['get', 'color'];
        // Neutral points are rings of their colour around the land's own.
        const core = ['case', ['get', 'neutral'], theme.land, status];
        const sized = (small, large) => ['interpolate', ['linear'], ['zoom'], 2, small, 10, large];
        const point = ['!', ['has', 'count']];
        const cluster = ['has', 'count'];
        const byCount = (two, ten, hundred, thousand) =>
            ['interpolate', ['linear'], ['get', 'count'], 2, two, 10, ten, 100, hundred, 1000, thousand];
        return {
            version: 8,
            sources: {
                world,
                graticule: { type: 'geojson', data: HalvexGeo.graticule(15) },
                wind: { type: 'geojson', data: emptyCollection() },
                arcs: { type: 'geojson', data: emptyCollection() },
                pois: { type: 'geojson', data: emptyCollection() },
                pulse: { type: 'geojson', data: emptyCollection() },
                fan: { type: 'geojson', data: emptyCollection() },
            },
            layers: [
                { id: 'background', type: 'background', paint: { 'background-color': theme.background } },
                { id: 'land', type: 'fill', source: 'world', 'source-layer': 'countries',
                  paint: { 'fill-color': theme.land, 'fill-antialias': false } },
                { id: 'graticule', type: 'line', source: 'graticule', layout: { visibility: 'none' }, paint: { 'line-color': theme.graticule, 'line-width': 1 } },
                { id: 'borders', type: 'line', source: 'world', 'source-layer': 'borders', layout: { visibility: 'none' },
                  paint: { 'line-color': theme.borders, 'line-width': sized(0.5, 1.2), 'line-dasharray': [3, 2] } },
                { id: 'coast', type: 'line', source: 'world', 'source-layer': 'coast', paint: { 'line-color': theme.coast, 'line-width': sized(0.7, 1.6) } },
                // Samples lie 20 degrees apart: worth drawing only on the overview.
                { id: 'wind', type: 'line', source: 'wind', maxzoom: 4.5, layout: { 'line-cap': 'round', 'line-join': 'round' },
                  paint: { 'line-width': 1.2, 'line-opacity': 0.55,
                           'line-color': ['interpolate', ['linear'], ['get', 'speed'], 0, '#38bdf8', 8, '#67e8f9',
                                          15, '#f59e0b', 25, '#ef4444'] } },
                { id: 'arcs', type: 'line', source: 'arcs', layout: { 'line-cap': 'round' },
                  paint: { 'line-color': ['case', ['get', 'pending'], POINT.pending, theme.arcs],
                           'line-opacity': 0.45, 'line-width': 1.1, 'line-dasharray': [2, 1.5] } },
                // A fanned-out group's legs, from its spot to each member's seat.
                { id: 'fan-legs', type: 'line', source: 'fan',
                  paint: { 'line-color': theme.arcs, 'line-opacity': 0.5, 'line-width': 1 } },
                // Clusters: a disc outlined in the colour of the most urgent member state, the count in it.
                { id: 'cluster-halo', type: 'circle', source: 'pois', filter: cluster,
                  paint: { 'circle-radius': byCount(14, 16, 18, 21), 'circle-color': status,
                           'circle-opacity': 0.18, 'circle-blur': 0.4 } },
                { id: 'cluster-core', type: 'circle', source: 'pois', filter: cluster,
                  paint: { 'circle-radius': byCount(9, 10.5, 12, 14), 'circle-color': theme.clusterFill,
                           'circle-stroke-width': ['case', ['get', 'pending'], 2.2, 1.4],
                           'circle-stroke-color': status } },
                { id: 'cluster-hover', type: 'circle', source: 'pois', filter: ['==', ['get', 'cluster'], ''],
                  paint: { 'circle-radius': byCount(12.5, 14, 15.5, 17.5), 'circle-color': 'rgba(0, 0, 0, 0)',
                           'circle-stroke-width': 1.2, 'circle-stroke-color': theme.hover } },
                { id: 'cluster-count', type: 'symbol', source: 'pois', filter: cluster,
                  layout: { 'icon-image': ['concat', COUNT_IMAGE, ['to-string', ['get', 'count']]],
                            'icon-allow-overlap': true, 'icon-ignore-placement': true } },
                { id: 'poi-halo', type: 'circle', source: 'pois', filter: point, layout: { 'circle-sort-key': ['get', 'rank'] },
                  paint: { 'circle-radius': sized(11, 16), 'circle-color': status,
                           'circle-opacity': ['case', ['get', 'neutral'], 0.08, 0.22], 'circle-blur': 0.5 } },
                { id: 'poi-ring', type: 'circle', source: 'pois', filter: ['all', point, ['!=', ['get', 'ring'], '']],
                  paint: { 'circle-radius': sized(6.5, 9), 'circle-color': 'rgba(0, 0, 0, 0)',
                           'circle-stroke-width': 2, 'circle-stroke-color': ['get', 'ring'] } },
                { id: 'poi-core', type: 'circle', source: 'pois', filter: point, layout: { 'circle-sort-key': ['get', 'rank'] },
                  paint: { 'circle-radius': sized(3.6, 5.5), 'circle-color': core,
                           'circle-stroke-width': ['case', ['get', 'neutral'], 1.5, 1],
                           'circle-stroke-color': ['case', ['get', 'neutral'], status, theme.coreStroke] } },
                { id: 'poi-hover', type: 'circle', source: 'pois', filter: ['==', ['get', 'id'], ''],
                  paint: { 'circle-radius': sized(9, 12), 'circle-color': 'rgba(0, 0, 0, 0)',
                           'circle-stroke-width': 1.2, 'circle-stroke-color': theme.hover } },
                { id: 'poi-selected', type: 'circle', source: 'pois', filter: ['==', ['get', 'id'], ''],
                  paint: { 'circle-radius': sized(11, 15), 'circle-color': 'rgba(165, 243, 252, 0.12)',
                           'circle-stroke-width': 2, 'circle-stroke-color': POINT.selected } },
                // The pulse is driven frame by frame; MapLibre's default 300 ms paint transitions
                // would only lag it and keep drawing after it has ended.
                { id: 'pulse-outer', type: 'circle', source: 'pulse',
                  paint: { 'circle-radius': 0, 'circle-color': 'rgba(0, 0, 0, 0)', 'circle-stroke-width': 2,
                           'circle-stroke-color': POINT.selected, 'circle-stroke-opacity': 0,
                           'circle-radius-transition': NO_TRANSITION,
                           'circle-stroke-opacity-transition': NO_TRANSITION } },
                { id: 'pulse-inner', type: 'circle', source: 'pulse',
                  paint: { 'circle-radius': 0, 'circle-color': POINT.selected, 'circle-opacity': 0,
                           'circle-radius-transition': NO_TRANSITION,
                           'circle-opacity-transition': NO_TRANSITION } },
            ],
        };
    }

    function applyTheme(map) {
        const theme = currentTheme();
        document.body.classList.toggle('dark', state.dark);
        document.body.classList.toggle('light', !state.dark);
        const paint = [
            ['background', 'background-color', theme.background],
            ['land', 'fill-color', theme.land],
            ['graticule', 'line-color', theme.graticule],
            ['borders', 'line-color', theme.borders],
            ['coast', 'line-color', theme.coast],
            ['arcs', 'line-color', ['case', ['get', 'pending'], POINT.pending, theme.arcs]],
            ['poi-core', 'circle-color', ['case', ['get', 'neutral'], theme.land, ['get', 'color']]],
            ['poi-core', 'circle-stroke-color', ['case', ['get', 'neutral'], ['get', 'color'], theme.coreStroke]],
            ['poi-hover', 'circle-stroke-color', theme.hover],
            ['cluster-hover', 'circle-stroke-color', theme.hover],
            ['cluster-core', 'circle-color', theme.clusterFill],
            ['fan-legs', 'line-color', theme.arcs],
            ['omt-water', 'fill-color', theme.water],
            ['omt-roads', 'line-color', theme.roads],
            ['omt-buildings', 'fill-extrusion-color', theme.buildings],
        ];
        for (const [layer, property, value] of paint)
            if (map.getLayer(layer)) map.setPaintProperty(layer, property, value);
    }

    function setVisible(map, layer, on) {
        if (map.getLayer(layer)) map.setLayoutProperty(layer, 'visibility', on ? 'visible' : 'none');
    }

    // --- cluster counts --------------------------------------------------------------------------

    // The count in a cluster mark is an image drawn here on demand (the map draws no text: it
    // has no glyphs offline).
    const COUNT_IMAGE = 'halvex-count-';

    function countImage(count) {
        const ratio = Math.max(1, Math.ceil(window.devicePixelRatio || 1));
        const text = count > 999 ? '999+' : String(count);
        const canvas = document.createElement('canvas');
        const context = canvas.getContext('2d');
        const size = text.length > 2 ? 9.5 : 11; // three digits still fit the smallest disc
        const font = `600 ${size * ratio}px "Noto Sans CJK SC", "Noto Sans SC", sans-serif`;
        context.font = font;
        canvas.width = Math.ceil(context.measureText(text).width + 4 * ratio);
        canvas.height = 16 * ratio;
        context.font = font;
        context.fillStyle = '#f1fdff';
        context.textAlign = 'center';
        context.textBaseline = 'middle';
        context.fillText(text, canvas.width / 2, canvas.height / 2 + ratio / 2);
        return { image: context.getImageData(0, 0, canvas.width, canvas.height), ratio };
    }

    // --- DOM cards (text only) ------------------------------------------------------------------

    function fillCard(card, point) {
        card.querySelector('.name').textContent = point.name;
        card.querySelector('.place').textContent = point.place;
    }

    function makeCard() {
        const card = document.createElement('div');
        card.className = 'halvex-card';
        const name = document.createElement('div');
        name.className = 'name';
        const place = document.createElement('div');
        place.className = 'place';
        card.append(name, place);
        return card;
    }

    // --- the map --------------------------------------------------------------------------------

    function start() {
        const map = new maplibregl.Map({
            container: 'map',
            style: buildStyle(serveWorldTiles(window.HalvexWorldTiles)),
            center: INITIAL_VIEW.center,
            zoom: INITIAL_VIEW.zoom,
            minZoom: 1.2,
            maxZoom: 17.5,
            maxPitch: 60,
            dragRotate: false,
            pitchWithRotate: false,
            attributionControl: { compact: true },
            fadeDuration: 0,
        });
        const hoverCard = document.getElementById('hover-card');
        const selectedCard = makeCard();
        const selectedMarker = new maplibregl.Marker({ element: selectedCard, anchor: 'bottom', offset: [0, -16] });
        let markerShown = false;

        map.on('error', (event) => {
            debug('map: ' + (event && event.error && event.error.message || 'error'));
            // A tile that failed after the last frame leaves MapLibre without a frame that would
            // find everything settled and say so ('idle'): ask for one.
            map.triggerRepaint();
        });

        // What lies under the pointer: { point } or { node } (a cluster), the nearest, or null.
        function targetAt(screen) {
            const pad = 8;
            const features = map.queryRenderedFeatures(
                [[screen.x - pad, screen.y - pad], [screen.x + pad, screen.y + pad]],
                { layers: ['poi-halo', 'poi-core', 'cluster-core'] });
            let best = null;
            let bestDistance = Infinity;
            for (const f of features) {
                const node = f.properties.cluster ? state.nodesByKey.get(f.properties.cluster) : null;
                const p = node ? null : state.byId.get(f.properties.id);
                if (!node && !p) continue;
                const at = map.project(node ? [node.lng, node.lat] : shownAt(p));
                const d = Math.hypot(at.x - screen.x, at.y - screen.y);
                if (d < bestDistance) {
                    best = node ? { node } : { point: p };
                    bestDistance = d;
                }
            }
            return best;
        }

        // A cluster's card: how many, and the first few names.
        function fillClusterCard(card, node) {
            const names = node.ids.slice(0, 3).map((id) => state.byId.get(id).name || '未命名');
            card.querySelector('.name').textContent = node.count + ' 个项目';
            card.querySelector('.place').textContent = names.join('、') + (node.count > 3 ? ' …' : '');
        }

        function setHover(target, screen) {
            if (!state.loaded) return;
            const point = target && target.point ? target.point : null;
            const node = target && target.node ? target.node : null;
            if (point || node) {
                if (point) fillCard(hoverCard, point);
                else fillClusterCard(hoverCard, node);
                hoverCard.style.left = screen.x + 'px';
                hoverCard.style.top = screen.y + 'px';
                hoverCard.hidden = false;
            } else {
                hoverCard.hidden = true;
            }
            map.getCanvas().style.cursor = point || node ? 'pointer' : '';
            const clusterKey = node ? node.key : null;
            if (clusterKey !== state.hoverCluster) {
                state.hoverCluster = clusterKey;
                map.setFilter('cluster-hover', ['==', ['get', 'cluster'], clusterKey === null ? '' : clusterKey]);
            }
            const id = point ? point.id : null;
            if (id === state.hoverId) return;
            state.hoverId = id;
            map.setFilter('poi-hover', ['==', ['get', 'id'], id === null ? '' : id]);
            post('halvexHover', id === null ? null : { id });
        }

        // --- clusters and fans --------------------------------------------------------------

        // Whole zoom whose gathering is drawn: past the deepest clustered zoom all are alone.
        function levelOf(zoom) {
            return Math.min(Math.max(Math.floor(zoom), 0), CLUSTER.maxZoom + 1);
        }

        function drawPoints() {
            state.level = levelOf(map.getZoom());
            state.shown = state.clusters ? HalvexCluster.nodesAt(state.clusters, state.level) : [];
            state.nodesByKey = new Map(state.shown.filter((n) => n.count > 1).map((n) => [n.key, n]));
            if (state.hoverCluster !== null && !state.nodesByKey.has(state.hoverCluster)) setHover(null);
            map.getSource('pois').setData(pointFeatures());
        }

        // The selection and a fanned-out group are never gathered into a cluster.
        function gatherPoints() {
            const keep = new Set(state.fan ? state.fan.ids : []);
            if (state.selectedId !== null) keep.add(state.selectedId);
            state.clusters = HalvexCluster.build(state.pois, { radius: CLUSTER.radius, maxZoom: CLUSTER.maxZoom, keep });
            drawPoints();
        }

        // Seats the fan's members around its spot at the current zoom.
        function seatFan() {
            const fan = state.fan;
            const centre = map.project(fan.centre);
            const offsets = HalvexCluster.fanOffsets(fan.ids.length);
            fan.at = new Map();
            const legs = [];
            fan.ids.forEach((id, i) => {
                const seat = map.unproject([centre.x + offsets[i][0], centre.y + offsets[i][1]]);
                fan.at.set(id, [seat.lng, seat.lat]);
                legs.push([fan.centre, [seat.lng, seat.lat]]);
            });
            fan.zoom = map.getZoom();
            map.getSource('fan').setData({ type: 'Feature', properties: {},
                                           geometry: { type: 'MultiLineString', coordinates: legs } });
        }

        function openFan(node) {
            state.fan = { key: node.key, ids: node.ids.slice(), centre: [node.lng, node.lat], at: new Map(), zoom: 0 };
            seatFan();
            gatherPoints();
            showSelection();
        }

        function closeFan() {
            if (!state.fan) return;
            state.fan = null;
            map.getSource('fan').setData(emptyCollection());
            gatherPoints();
            showSelection();
        }

        // A click on a cluster: zoom in until its members part; members on one spot fan out.
        function expandCluster(node) {
            setHover(null);
            const zoom = HalvexCluster.partingZoom(state.clusters, node.ids, map.getZoom());
            if (zoom !== null) {
                moveCamera({ center: [node.lng, node.lat], zoom: Math.min(zoom + 0.05, map.getMaxZoom()),
                             padding: padding(), duration: 900 });
                return;
            }
            closeFan();
            openFan(node);
            moveCamera({ center: [node.lng, node.lat], padding: padding(), duration: 500 });
        }

        function showSelection() {
            map.setFilter('poi-selected', ['==', ['get', 'id'], state.selectedId === null ? '' : state.selectedId]);
            const point = state.selectedId === null ? null : state.byId.get(state.selectedId);
            if (point) {
                fillCard(selectedCard, point);
                selectedMarker.setLngLat(shownAt(point));
                if (!markerShown) selectedMarker.addTo(map);
                markerShown = true;
            } else if (markerShown) {
                selectedMarker.remove();
                markerShown = false;
            }
        }

        // A new selection is taken out of any cluster (and a former one put back).
        function select(id) {
            if (id === state.selectedId) {
                showSelection();
                return;
            }
            state.selectedId = id;
            gatherPoints();
            showSelection();
        }

        // The selection back in the middle of the free part of the map, after that part changed:
        // a flight under way is aimed anew, a map at rest moves there (at once while resizing).
        function recentre(atOnce) {
            const point = state.selectedId === null ? null : state.byId.get(state.selectedId);
            if (!point || !state.loaded || !state.detailOpen) return;
            const aim = state.aim && state.aim.id === point.id && map.isMoving() ? state.aim : null;
            if (aim) {
                moveCamera({ center: shownAt(point), zoom: aim.zoom, pitch: aim.pitch, bearing: 0,
                             padding: padding(), duration: 1000 });
            } else if (atOnce || still()) {
                map.jumpTo({ center: shownAt(point), padding: padding() });
            } else {
                map.easeTo({ center: shownAt(point), padding: padding(), duration: RECENTRE_MS });
            }
        }

        // With the dock up, a selection is centred in the part of the map the program's panels
        // leave free (as it last said), kept to a sane share of the canvas on a small window.
        function padding() {
            if (!state.detailOpen) return NO_PADDING;
            const cover = state.cover || DETAIL_PADDING;
            const canvas = map.getCanvas();
            const fit = (a, b, extent) => {
                const room = Math.max(extent, 0) * 0.8;
                const scale = a + b > room && a + b > 0 ? room / (a + b) : 1;
                return [a * scale, b * scale];
            };
            const [left, right] = fit(cover.left, cover.right, canvas.clientWidth);
            const [top, bottom] = fit(cover.top, cover.bottom, canvas.clientHeight);
            return { top, bottom, left, right };
        }

        // The first frame holds the land, the coast and the points; the graticule, the dashed
        // borders and the arcs follow once MapLibre has drawn it (idle), or after FIRST_FRAME_WAIT_MS
        // when no list comes. On software GL they cost as much again to tile and to compile
        // shaders for, and at start-up the points are what the user waits for. Later lists
        // take their arcs at once.
        let decorShown = false;
        let decorQueued = false;
        function showDecor() {
            if (decorShown) return;
            decorShown = true;
            state.idle = false; // more to draw: MapLibre says idle again once it is drawn
            for (const layer of DECOR_LAYERS) setVisible(map, layer, true);
            sendArcs();
        }
        function showDecorAfterPoints() {
            if (decorShown || decorQueued) return;
            decorQueued = true;
            map.once('idle', showDecor);
        }
        function sendArcs() {
            if (!decorShown) return;
            const arcs = arcFeatures();
            state.arcCount = arcs.features.length;
            map.getSource('arcs').setData(arcs);
        }

        // The attribution button sits in the bottom-right corner, where the program's dock stands
        // while a project is open: it moves up above the dock then.
        function placeControls() {
            const corner = map.getContainer().querySelector('.maplibregl-ctrl-bottom-right');
            if (!corner) return;
            const lift = state.detailOpen ? (state.cover || DETAIL_PADDING).bottom : 0;
            corner.style.bottom = lift + 'px';
        }

        // Nobody sees a suspended map, and reduced motion wants no flight: both jump in one frame.
        function still() {
            return state.suspended || state.reducedMotion;
        }

        function moveCamera(options) {
            if (still()) map.jumpTo(options);
            else map.flyTo(Object.assign({ essential: true }, options));
        }

        function stopPulse() {
            if (!state.pulse) return;
            if (state.pulse.timer) clearTimeout(state.pulse.timer);
            else cancelAnimationFrame(state.pulse.frame);
            state.pulse = null;
            map.setPaintProperty('pulse-outer', 'circle-stroke-opacity', 0);
            map.setPaintProperty('pulse-inner', 'circle-opacity', 0);
        }

        function pulseFrame(now) {
            const pulse = state.pulse;
            if (!pulse) return;
            const t = (now - pulse.start) / PULSE_MS;
            if (t >= 1 || state.suspended) {
                stopPulse();
                return;
            }
            paintPulse(t);
            pulse.frame = requestAnimationFrame(pulseFrame);
        }

        function paintPulse(t) {
            const ease = 1 - Math.pow(1 - t, 3);
            map.setPaintProperty('pulse-outer', 'circle-radius', 8 + ease * 38);
            map.setPaintProperty('pulse-outer', 'circle-stroke-opacity', 0.9 * (1 - t));
            map.setPaintProperty('pulse-inner', 'circle-radius', 6 + ease * 14);
            map.setPaintProperty('pulse-inner', 'circle-opacity', 0.35 * (1 - t));
        }

        const api = {
            setPOIsBase64(b64) {
                // The same list again (the program resends it once the page is ready) changes nothing.
                if (String(b64) === state.poisBase64) return;
                let list;
                try {
                    list = decodeBase64Json(b64);
                } catch (e) {
                    debug('setPOIsBase64: unreadable list');
                    return;
                }
                if (!Array.isArray(list)) return;
                state.poisBase64 = String(b64);
                const pois = [];
                const byId = new Map();
                for (const raw of list) {
                    const p = sanitizePoint(raw);
                    if (!p || byId.has(p.id)) continue;
                    pois.push(p);
                    byId.set(p.id, p);
                }
                state.pois = pois;
                state.byId = byId;
                state.order = new Map(pois.map((p, index) => [p.id, index]));
                if (state.fan && !state.fan.ids.every((id) => byId.has(id))) {
                    state.fan = null;
                    map.getSource('fan').setData(emptyCollection());
                }
                gatherPoints();
                sendArcs();
                showDecorAfterPoints();
                if (state.hoverId !== null && !byId.has(state.hoverId)) setHover(null);
                showSelection();
            },
            setDetailOpen(open) {
                const next = open === true;
                if (next === state.detailOpen) return;
                state.detailOpen = next;
                placeControls();
                if (!next && !still()) map.easeTo({ padding: NO_PADDING, duration: 300 });
                else if (!next) map.jumpTo({ padding: NO_PADDING });
            },
            setCameraPadding(top, right, bottom, left) {
                const edge = (value) => {
                    const n = Number(value);
                    return Number.isFinite(n) && n > 0 ? n : 0;
                };
                const cover = { top: edge(top), right: edge(right), bottom: edge(bottom), left: edge(left) };
                const changed = JSON.stringify(cover) !== JSON.stringify(state.cover);
                state.cover = cover;
                placeControls();
                if (changed) recentre(false);
            },
            setDark(on) {
                state.dark = on !== false;
                applyTheme(map);
            },
            setBuildings(on) {
                state.buildings = on === true;
                setVisible(map, 'omt-buildings', state.buildings);
                if (state.buildings) probeOnline(map);
            },
            setArcs(on) {
                state.arcs = on === true;
                setVisible(map, 'arcs', state.arcs);
            },
            setWind(on) {
                state.wind = on === true;
                setVisible(map, 'wind', state.wind);
                if (state.wind) refreshWind(map);
            },
            setSuspended(on) {
                const next = on === true;
                if (next === state.suspended) return;
                state.suspended = next;
                if (next) {
                    stopPulse();
                    map.stop();
                    setHover(null);
                } else {
                    map.resize();
                    if (state.wind) refreshWind(map);
                }
            },
            setReducedMotion(on) {
                state.reducedMotion = on === true;
            },
            flyTo(id) {
                const point = state.byId.get(String(id));
                if (!point) return;
                select(point.id);
                const deep = state.online && state.buildings;
                // Deep enough to see the place; a map already deeper (inside a cluster) stays there.
                const zoom = deep ? 15.2 : Math.max(map.getZoom(), 5.2);
                const pitch = deep ? 55 : 0;
                state.aim = { id: point.id, zoom, pitch };
                moveCamera({
                    center: shownAt(point),
                    zoom,
                    pitch,
                    bearing: 0,
                    padding: padding(),
                    duration: 1600,
                });
            },
            triggerFlightPulse(id) {
                const point = state.byId.get(String(id));
                if (!point || state.suspended) return;
                stopPulse();
                map.getSource('pulse').setData({ type: 'Feature', properties: {},
                                                 geometry: { type: 'Point', coordinates: shownAt(point) } });
                if (state.reducedMotion) {
                    // One still frame of the ring, taken away when the pulse would have ended.
                    paintPulse(0.3);
                    state.pulse = { timer: setTimeout(stopPulse, PULSE_MS) };
                    return;
                }
                state.pulse = { start: performance.now(), frame: 0 };
                state.pulse.frame = requestAnimationFrame(pulseFrame);
            },
            highlight(id) {
                const point = id === null || id === undefined ? null : state.byId.get(String(id));
                select(point ? point.id : null);
            },
            resetView() {
                moveCamera(Object.assign({ padding: padding(), duration: 1200 }, INITIAL_VIEW));
            },
            zoomBy(step) {
                const delta = Number(step);
                if (!Number.isFinite(delta) || delta === 0) return;
                const zoom = map.getZoom() + delta;
                if (still()) map.jumpTo({ zoom });
                else map.easeTo({ zoom, duration: 280 });
            },
            // Diagnostics and page tests: look at any place without selecting anything.
            lookAt(lng, lat, zoom) {
                map.jumpTo({ center: [Number(lng) || 0, Number(lat) || 0], zoom: Number(zoom) || INITIAL_VIEW.zoom, pitch: 0 });
            },
            // Read-only views for diagnostics and the page tests.
            // Every point on screen, alone or inside a cluster mark.
            renderedPOIIds() {
                const ids = [];
                for (const f of map.queryRenderedFeatures({ layers: ['poi-core', 'cluster-core'] })) {
                    const node = f.properties.cluster ? state.nodesByKey.get(f.properties.cluster) : null;
                    if (node) ids.push(...node.ids);
                    else ids.push(f.properties.id);
                }
                return Array.from(new Set(ids)).sort();
            },
            // The cluster marks on screen: their members and where they stand.
            renderedClusters() {
                const seen = new Map();
                for (const f of map.queryRenderedFeatures({ layers: ['cluster-core'] })) {
                    const node = state.nodesByKey.get(f.properties.cluster);
                    if (!node || seen.has(node.key)) continue;
                    const at = map.project([node.lng, node.lat]);
                    seen.set(node.key, { key: node.key, count: node.count, ids: node.ids.slice().sort(), x: at.x, y: at.y });
                }
                return Array.from(seen.values());
            },
            project(lng, lat) {
                const centre = map.getCenter().lng;
                const near = Number(lng) + 360 * Math.round((centre - Number(lng)) / 360);
                const at = map.project([near, Number(lat)]);
                return { x: at.x, y: at.y };
            },
            screenPoint(id) {
                const point = state.byId.get(String(id));
                if (!point) return null;
                const at = map.project(shownAt(point));
                return { x: at.x, y: at.y };
            },
            status() {
                return {
                    dark: state.dark, buildings: state.buildings, arcs: state.arcs, wind: state.wind,
                    detailOpen: state.detailOpen, suspended: state.suspended, reducedMotion: state.reducedMotion,
                    padding: map.getPadding(),
                    selectedId: state.selectedId,
                    hoverId: state.hoverId, pulsing: state.pulse !== null, moving: map.isMoving(), idle: state.idle, decorShown,
                    online: Boolean(state.online), zoom: map.getZoom(), pointCount: state.pois.length,
                    windArrows: state.windArrows, arcCount: state.arcCount,
                    clusterCount: state.nodesByKey.size, fanned: state.fan ? state.fan.ids.slice() : [],
                    pointsDrawnAt: state.pointsDrawnAt,
                };
            },
        };

        map.on('mousemove', (event) => {
            if (state.suspended || !state.loaded) return;
            setHover(targetAt(event.point), event.point);
        });
        map.getCanvasContainer().addEventListener('mouseleave', () => setHover(null));
        // The label under a resting pointer would float over whatever the camera brings: it goes
        // when the camera moves and when a point is chosen; the next pointer move finds anew.
        map.on('movestart', () => setHover(null));
        map.on('click', (event) => {
            if (!state.loaded) return;
            const target = targetAt(event.point);
            if (target && target.node) {
                expandCluster(target.node);
            } else if (target) {
                setHover(null);
                post('halvexSelect', { id: target.point.id });
            } else {
                closeFan();
                post('halvexBlank', null);
            }
        });
        // Crossing a whole zoom gathers the points anew; a fan keeps its seats around its spot.
        map.on('zoom', () => {
            if (state.loaded && levelOf(map.getZoom()) !== state.level) drawPoints();
        });
        map.on('zoomend', () => {
            if (!state.fan || Math.abs(map.getZoom() - state.fan.zoom) < 1e-3) return;
            seatFan();
            drawPoints();
            showSelection();
            if (state.fan.ids.includes(state.selectedId)) recentre(false);
        });
        // A resized window keeps the selection where it was in the free part.
        map.on('resize', () => recentre(true));
        map.on('styleimagemissing', (event) => {
            if (!event.id.startsWith(COUNT_IMAGE) || map.hasImage(event.id)) return;
            const count = Number(event.id.slice(COUNT_IMAGE.length));
            if (!Number.isInteger(count) || count < 2) return;
            const { image, ratio } = countImage(count);
            map.addImage(event.id, image, { pixelRatio: ratio });
        });

        map.on('render', () => {
            state.idle = false;
            // A frame drawn once the points' source holds the list has drawn them: the start-up's
            // measure, read without querying the page's features while it starts.
            if (state.pointsDrawnAt === null && state.pois.length && map.isSourceLoaded('pois'))
                state.pointsDrawnAt = Math.round(performance.timeOrigin + performance.now());
        });
        map.on('idle', () => { state.idle = true; });
        // Ready as soon as the style is in place, before the base map's tiles are drawn: the point
        // list the program sends then is drawn with them in the first full frame instead of after it.
        map.once('style.load', () => {
            state.loaded = true;
            // The program's cached list, handed over as the page was created: drawn with the base
            // map's first frame rather than after a round trip through the program.
            if (typeof window.HalvexInitialPOIs === 'string') api.setPOIsBase64(window.HalvexInitialPOIs);
            setTimeout(showDecor, FIRST_FRAME_WAIT_MS);
            window.HalvexMap = Object.freeze(api);
            post('halvexReady', { version: 1 });
        });
        map.once('load', () => {
            if (state.buildings) probeOnline(map);
            if (state.wind) refreshWind(map);
        });
    }

    // Without WebGL the page still answers every command (doing nothing) and says why.
    function startWithoutMap(error) {
        const note = document.createElement('div');
        note.className = 'halvex-card';
        note.style.cssText = 'left: 50%; top: 50%; transform: translate(-50%, -50%);';
        note.textContent = '地图无法绘制（WebGL 不可用）';
        document.body.append(note);
        const noop = () => {};
        window.HalvexMap = Object.freeze({
            setPOIsBase64: noop, setDetailOpen: noop, setDark: noop, setBuildings: noop, setArcs: noop,
            setWind: noop, setSuspended: noop, setReducedMotion: noop, setCameraPadding: noop, flyTo: noop, triggerFlightPulse: noop, highlight: noop,
            resetView: noop, zoomBy: noop,
        });
        debug('map unavailable: ' + (error && error.message || error));
        post('halvexReady', { version: 1, map: false });
    }

    try {
        start();
    } catch (error) {
        startWithoutMap(error);
    }
})();
