// Prints the accessible names of the program's widgets, one per line, by walking its tree on the
// accessibility bus (the program runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1). The embedded web
// page's own tree is left out. With `--locate NAME` it instead prints the screen centre "x y" of the
// first showing widget of that name (nothing when there is none).
import { execFileSync } from 'node:child_process';

const gdbus = (...args) =>
    execFileSync('gdbus', ['call', ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
const address = /^\('(.*)',\)$/.exec(
    gdbus('--session', '--dest', 'org.a11y.Bus', '--object-path', '/org/a11y/bus', '--method', 'org.a11y.Bus.GetAddress').trim())[1];
// A program whose tree does not answer is skipped, not waited for.
const call = (dest, path, method, ...args) =>
    gdbus('--address', address, '--timeout', '5', '--dest', dest, '--object-path', path, '--method', method, ...args);
const references = (text) => [...text.matchAll(/\('([^']+)', (?:objectpath )?'([^']+)'\)/g)].map((m) => [m[1], m[2]]);
const text = (reply) => {
    // GVariant text: single quotes, or double quotes when the text holds a single quote.
    const match = /^\(<(['"])((?:\\.|(?!\1).)*)\1>,\)$/.exec(reply.trim());
    return match ? match[2].replace(/\\(.)/g, '$1') : '';
};

const locate = process.argv[2] === '--locate' ? process.argv[3] : null;
const showing = (dest, path) => {
    const words = /\[(?:uint32 )?(\d+)/.exec(call(dest, path, 'org.a11y.atspi.Accessible.GetState'));
    return words && (Number(words[1]) & (1 << 25)) !== 0; // ATSPI_STATE_SHOWING
};
const names = [];
const walk = (dest, path, depth) => {
    const role = /^\('(.*)',\)$/.exec(call(dest, path, 'org.a11y.atspi.Accessible.GetRoleName').trim())?.[1];
    if (role === 'web document' || depth > 30) return;
    const name = text(call(dest, path, 'org.freedesktop.DBus.Properties.Get', 'org.a11y.atspi.Accessible', 'Name'));
    if (name) names.push(name);
    if (locate !== null && name === locate && showing(dest, path)) {
        const [x, y, w, h] = call(dest, path, 'org.a11y.atspi.Component.GetExtents', '0').match(/-?\d+/g).map(Number);
        console.log(`${Math.round(x + w / 2)} ${Math.round(y + h / 2)}`);
        process.exit(0);
    }
    for (const [childDest, childPath] of references(call(dest, path, 'org.a11y.atspi.Accessible.GetChildren')))
        walk(childDest, childPath, depth + 1);
};
for (const [dest, path] of references(call('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root',
                                           'org.a11y.atspi.Accessible.GetChildren'))) {
    try {
        walk(dest, path, 0);
    } catch {
        // gone, or hung
    }
}
if (locate === null) console.log(names.join('\n'));
