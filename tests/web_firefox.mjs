// Runs the page's engine checks in Debian's Firefox ESR, driven by
// puppeteer-core over WebDriver BiDi: loads URL, waits for the scene, runs
// CHECKS_FILE's function CHECKS (runEngineChecks, runErrorBoxChecks) and
// prints the problems found as JSON.
// Usage: node web_firefox.mjs URL CHECKS_FILE CHECKS PROFILE_HOME
import {readFileSync} from 'node:fs';
import puppeteer from 'puppeteer-core';

const [url, checksFile, checks, home] = process.argv.slice(2);
const browser = await puppeteer.launch({
  browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
  env: {...process.env, HOME: home},
});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1100, height: 900});
  await page.goto(url);
  await page.waitForFunction(
    () => document.getElementById('scene').getContext('2d').getImageData(500, 100, 1, 1).data[3] > 0,
    {timeout: 20000});
  const literals = readFileSync(new URL('./design_literals.json', import.meta.url), 'utf8');
  await page.evaluate(`window.kDesignLiterals = ${literals};\n${readFileSync(checksFile, 'utf8')}`);
  console.log(JSON.stringify(await page.evaluate((name) => window[name](), checks)));
} finally {
  await browser.close();
}
