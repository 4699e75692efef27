// Measures, under the X server of the caller: Alt+Space (xdotool) until Tolvane logs that the
// windows page has drawn the list of its summon ("switcher shown"), 12 times; then 12 starts of
// `rofi -show window` until its window is mapped (polled with xdotool, a few ms of resolution).
import { spawn, spawnSync } from "node:child_process";

const rounds = 12;
const now = () => Number(process.hrtime.bigint()) / 1e6;
const sleep = ms => new Promise(done => setTimeout(done, ms));
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const xdotool = (...args) => spawnSync("xdotool", args, { encoding: "utf8" }).stdout.trim();

const tolvane = spawn(process.argv[2], [], { stdio: ["ignore", "ignore", "pipe"] });
let log = "";
let waiter = null;
tolvane.stderr.on("data", chunk => {
  log += chunk;
  if (waiter && log.includes("switcher shown")) waiter();
});
const shown = () => new Promise(done => {
  if (log.includes("switcher shown")) return done();
  waiter = done;
});

let wid = "";
for (let i = 0; i < 600 && !wid; ++i) {
  wid = xdotool("search", "--onlyvisible", "--classname", "^tolvane$").split("\n")[0];
  if (!wid) await sleep(100);
}
if (!wid) throw new Error("no Tolvane window");
await sleep(3000); // the first scans and the map page settle
const term = xdotool("search", "--onlyvisible", "--name", "^bench term 1$").split("\n")[0];

const summons = [];
for (let i = 0; i < rounds; ++i) {
  xdotool("windowactivate", "--sync", term);
  await sleep(300);
  log = "";
  const start = now();
  spawnSync("xdotool", ["key", "alt+space"]);
  await shown();
  summons.push(now() - start);
  waiter = null;
  const windows = /switcher shown: (\d+) windows/.exec(log);
  if (i === 0) console.log(`windows listed on the page: ${windows ? windows[1] : "?"}`);
}
tolvane.kill();

const rofis = [];
for (let i = 0; i < rounds; ++i) {
  const start = now();
  const rofi = spawn("rofi", ["-show", "window"], { stdio: "ignore" });
  while (!xdotool("search", "--onlyvisible", "--classname", "rofi")) {
    if (now() - start > 10000) throw new Error("rofi did not show");
  }
  rofis.push(now() - start);
  rofi.kill();
  await new Promise(done => rofi.on("exit", done));
  await sleep(200);
}

const t = median(summons), r = median(rofis);
console.log(`Tolvane summon (Alt+Space → page drawn with a fresh list), median of ${rounds}: ${t.toFixed(1)} ms` +
            ` (min ${Math.min(...summons).toFixed(1)}, max ${Math.max(...summons).toFixed(1)})`);
console.log(`baseline, rofi -show window start-up, median of ${rounds}: ${r.toFixed(1)} ms` +
            ` (min ${Math.min(...rofis).toFixed(1)}, max ${Math.max(...rofis).toFixed(1)})`);
console.log(`ratio Tolvane / rofi: ${(t / r).toFixed(2)}`);
console.log(t < r ? "target met: the summon is faster than rofi's start" : "TARGET MISSED: slower than rofi's start");
