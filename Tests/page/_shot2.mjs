import { launchBrowser, openMapPage, setPOIsStatement, SAMPLE_POINTS, settle } from './harness.mjs';
const browser = await launchBrowser();
const { page, errors } = await openMapPage(browser);
await page.evaluate(setPOIsStatement(SAMPLE_POINTS));
for (const [name, lng, lat, zoom] of [['pacific', 180, 10, 1.3], ['south', 0, -50, 1.5], ['fiji', 179, -17, 5], ['chukotka', 180, 66, 3.5]]) {
  await page.evaluate(([a,b,c]) => HalvexMap.lookAt(a,b,c), [lng, lat, zoom]);
  await settle(page);
  await page.screenshot({ path: `/tmp/mp/${name}.png` });
}
console.log(errors);
await browser.close();
