// The page's checks that apply in every browser engine, run inside the page
// once its scene is drawn: `await runEngineChecks()` gives the problems found,
// none when all is well; `await runErrorBoxChecks(message)` the same on a
// site whose kis.bmp the program cannot read, with the error box's message:
// the first scene is then the program's to draw. Driven by web_engines_test.py (WebKit) and
// web_firefox_test.mjs (Firefox); Chromium runs the fuller web_test.py.
'use strict';
(() => {
  // Places as the window's design gives them (design_literals.json, which
  // the driver puts in window.kDesignLiterals first): the panel in the
  // scene's frame, its controls in the panel, the about window on the screen
  // and its controls in its client area.
  const design = window.kDesignLiterals;
  const kPanel = design.panel.place;
  const kPanelControls = Object.fromEntries(
    design.panel_controls.filter((c) => c.kind !== 'label').map((c) => [c.name, c.place]));
  const kForm4 = design.about_window.bounds;
  const kAboutControls = Object.fromEntries(
    design.about_controls.map((c) => [`Form4${c.name}`, c.place]));
  const kCaptions = ['Button5', 'Button1', 'Button2', 'Button3', 'Label1', 'Form4Label1', 'Form4Button1'];
  const kCatTop = 408;

  const byId = (id) => document.getElementById(id);
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  };
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const errors = [];
  addEventListener('error', (event) => errors.push(String(event.message)));
  addEventListener('unhandledrejection', (event) => errors.push(String(event.reason)));
  const steps = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
    put.apply(this, arguments);
    if (this.canvas.id === 'scene' && y === kCatTop && h === 97) steps.push([performance.now(), x]);
  };

  function placesIn(problems, parent, controls) {
    const [left, top] = box(parent);
    for (const [id, place] of Object.entries(controls)) {
      const [x, y, width, height] = box(byId(id));
      const found = [x - left, y - top, width, height];
      if (found.join() !== place.join()) problems.push(`${id} at ${found}, not ${place}`);
    }
  }

  // One line, and no wider than the control's inside.
  function captions(problems) {
    for (const id of kCaptions) {
      const element = byId(id);
      const range = document.createRange();
      range.selectNodeContents(element);
      const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
      if (lines.size !== 1) problems.push(`${id}: caption on ${lines.size} lines`);
      if (element.scrollWidth > element.clientWidth) {
        problems.push(`${id}: caption ${element.scrollWidth} wide in ${element.clientWidth}`);
      }
    }
  }

  // A 24-bit bitmap's pixel as [R, G, B], read from its bytes here.
  function bitmapPixel(view, x, y) {
    const start = view.getUint32(10, true), width = view.getInt32(18, true);
    const rows = view.getInt32(22, true), stride = Math.ceil(width * 3 / 4) * 4;
    const at = start + (rows > 0 ? rows - 1 - y : y) * stride + x * 3;
    return [view.getUint8(at + 2), view.getUint8(at + 1), view.getUint8(at)];
  }

  // The page drew the first scene from the browser's decoding, and what it
  // drew is the pictures' own pixels where no tick has drawn since: the oak
  // between the mermaid's and the hut's places above them both, and the
  // sitting cat.
  async function firstSceneDrawn(problems) {
    if (!(await firstScene.drawn)) problems.push('the page did not draw the first scene');
    const canvas = byId('scene').getContext('2d');
    for (const [file, left, top, width, height] of [['oak.bmp', 400, 0, 400, 250],
                                                    ['kis.bmp', 430, 408, 97, 97]]) {
      const view = new DataView(await (await fetch(file)).arrayBuffer());
      const shown = canvas.getImageData(left, top, width, height).data;
      const origin = file === 'oak.bmp' ? [0, 0] : [left, top];
      let differing = 0;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const expected = bitmapPixel(view, left + x - origin[0], top + y - origin[1]);
          const at = (y * width + x) * 4;
          if (expected.some((value, c) => shown[at + c] !== value)) ++differing;
        }
      }
      if (differing) problems.push(`${differing} pixels of ${file} differ from the file's`);
    }
  }

  function type(text) {
    const edit = byId('SpinEdit1Edit');
    edit.value = text;
    edit.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertFromPaste'}));
  }

  window.runEngineChecks = async () => {
    const problems = [];
    await firstSceneDrawn(problems);
    const scene = box(byId('scene'));
    const panel = box(byId('Panel1'));
    const found = [panel[0] - scene[0], panel[1] - scene[1], panel[2], panel[3]];
    if (found.join() !== kPanel.join()) problems.push(`Panel1 at ${found}, not ${kPanel}`);
    placesIn(problems, byId('Panel1'), kPanelControls);

    byId('Button5').click();
    const dialog = byId('Form4');
    if (!dialog.matches('dialog[open]:modal')) problems.push('the about window is not modal');
    if (box(dialog).join() !== kForm4.join()) problems.push(`Form4 at ${box(dialog)}, not ${kForm4}`);
    placesIn(problems, dialog.querySelector('.client'), kAboutControls);
    captions(problems);
    byId('Form4Button1').click();
    if (dialog.open) problems.push('OK did not close the about window');

    // Text of any length: 2,000,000 digits read as 0 and halt the cat;
    // then "8" sets it walking 8 steps a second.
    byId('Button1').click();
    type('1'.repeat(2000000));
    // A step taken before the halt may reach the screen a few frames late
    // on a loaded machine.
    await sleep(1000);
    let since = performance.now();
    await sleep(1000);
    if (steps.some(([t]) => t > since)) problems.push('the cat walks at speed 0');
    type('8');
    await sleep(300);
    since = performance.now();
    await sleep(1500);
    const places = steps.filter(([t]) => t > since).map(([, x]) => x);
    const walked = places.filter((x, i) => i > 0 && x !== places[i - 1]).length;
    if (walked < 4) problems.push(`the cat made ${walked} steps in 1.5 s at 8 a second`);
    return problems.concat(errors.map((error) => `error: ${error}`));
  };

  // The program's error box, modal, with its caption and the desktop's
  // message; OK closes it.
  window.runErrorBoxChecks = async (expected) => {
    const problems = [];
    if (await firstScene.drawn) problems.push('the page drew the first scene from kis.bmp');
    const box = document.querySelector('dialog.error-box[open]');
    if (!box) return ['no error box'];
    if (!box.matches(':modal')) problems.push('the error box is not modal');
    const caption = box.querySelector('.caption').textContent;
    if (caption !== 'ORMI') problems.push(`the error box is captioned "${caption}"`);
    const message = box.querySelector('.message').textContent;
    if (message !== expected) problems.push(`the error box says "${message}"`);
    box.querySelector('button').click();
    await sleep(100);
    if (document.querySelector('dialog.error-box')) problems.push('OK did not close the error box');
    return problems;
  };
})();
