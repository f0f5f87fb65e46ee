// Debian's Firefox ESR driven by puppeteer-core over WebDriver BiDi, for the
// page's tests in Python (web_browser.firefox): one JSON command a line on
// standard input, one JSON answer a line on standard output, {value} or
// {error}. Scripts run as WebDriver's do: a function body given `arguments`.
// Usage: node web_firefox.mjs PROFILE_HOME WIDTH HEIGHT
import {createInterface} from 'node:readline';
import puppeteer from 'puppeteer-core';

const [home, width, height] = process.argv.slice(2);
const browser = await puppeteer.launch({
  browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
  env: {...process.env, HOME: home},
});
const page = await browser.newPage();
await page.setViewport({width: Number(width), height: Number(height)});
const mouse = page.mouse, keyboard = page.keyboard;

const commands = {
  get: async ({url}) => {
    await page.goto(url);
  },
  script: ({body, args}) =>
    page.evaluate(`(function () {\n${body}\n}).apply(null, ${JSON.stringify(args)})`),
  // Its last argument the callback that gives the answer.
  asyncScript: ({body, args}) => page.evaluate(`new Promise((done) => {
    const args = ${JSON.stringify(args)};
    args.push(done);
    (function () {\n${body}\n}).apply(null, args);
  })`),
  beforeLoad: ({source}) => page.evaluateOnNewDocument(source),
  keyDown: ({key}) => keyboard.down(key),
  keyUp: ({key}) => keyboard.up(key),
  press: ({key}) => keyboard.press(key),
  type: ({text}) => keyboard.type(text),
  mouseMove: ({x, y}) => mouse.move(x, y),
  mouseDown: ({button}) => mouse.down({button}),
  mouseUp: ({button}) => mouse.up({button}),
  screenshot: ({path}) => page.screenshot({path}),
};

try {
  for await (const line of createInterface({input: process.stdin})) {
    const command = JSON.parse(line);
    let answer;
    try {
      const value = await commands[command.do](command);
      answer = {value: value === undefined ? null : value};
    } catch (error) {
      answer = {error: String(error && error.stack || error)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  }
} finally {
  await browser.close();
}
