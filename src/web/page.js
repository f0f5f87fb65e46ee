'use strict';
// The page around the program: fetches the pictures into the program's
// folder, starts it, and binds the panel's controls to its handlers.

var Module = {
  onRuntimeInitialized: start,
  showErrorBox: showErrorBox,
  programEnded: programEnded,
};

const byId = (id) => document.getElementById(id);
// Set once "ВЫХОД" has ended the program: no handler of its runs after that.
let ended = false;

// The window's design size: the scene, and the panel beneath it.
const kDesignWidth = 1017;
const kDesignHeight = 705;
const kSceneWidth = 1017;
const kSceneHeight = 633;

// Where the design fits the screen it is shown as designed. On a smaller one
// the panel's controls go beneath the scene in rows at their own size (the
// scene's scale would make them too small to tap), and the scene is scaled
// to what is left, keeping its proportions; its pixels stay square and sharp.
function fit() {
  const width = document.documentElement.clientWidth;
  const height = document.documentElement.clientHeight;
  const compact = width < kDesignWidth || height < kDesignHeight;
  document.body.classList.toggle('compact', compact);
  const scene = byId('scene');
  if (!compact) {
    scene.style.width = scene.style.height = '';
    return;
  }
  const panel = byId('Panel1').getBoundingClientRect().height;
  const scale = Math.min(width / kSceneWidth, (height - panel) / kSceneHeight);
  scene.style.width = `${Math.floor(kSceneWidth * scale)}px`;
  scene.style.height = `${Math.floor(kSceneHeight * scale)}px`;
}
fit();
addEventListener('resize', fit);

// Once visited, the page opens with no server: its worker keeps the site.
// Each visit asks the server for the worker, so that a new build's worker
// comes at once; with no server the kept one goes on.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'})
    .then((registration) => registration.update())
    .catch((error) => console.warn('The site is kept as it was:', error.message));
}

async function start() {
  await fetchPictures();
  bindControls();
  Module._Start();
}

// The program reads its pictures by bare name from its current folder: here
// the page's folder, filled with the files the server has. A picture it
// cannot fetch is left out, and the program's loader reports it.
async function fetchPictures() {
  const folder = decodeURIComponent(location.pathname.replace(/[^/]*$/, ''));
  Module.FS.mkdirTree(folder);
  Module.FS.chdir(folder);
  const names = [];
  for (let i = 0; i < Module._PictureFileCount(); ++i) {
    names.push(Module.UTF8ToString(Module._PictureFile(i)));
  }
  await Promise.all(names.map(async (name) => {
    const response = await fetch(name).catch(() => null);
    if (!response || !response.ok) return;
    Module.FS.writeFile(name, new Uint8Array(await response.arrayBuffer()));
  }));
}

// Calls the program's `handler` with a text as UTF-16 on its heap, where a
// text of any length fits (the stack holds a few kilobytes).
function withText(handler, text) {
  const address = Module._malloc(text.length * 2 + 2);
  try {
    for (let i = 0; i < text.length; ++i) Module.HEAPU16[address / 2 + i] = text.charCodeAt(i);
    return handler(address, text.length);
  } finally {
    Module._free(address);
  }
}

// An event's handler, run only while the program runs.
const running = (handler) => (...args) => {
  if (!ended) handler(...args);
};

// The speed field's rules are the program's: the page forwards the field's
// events to them, and puts in the field the text a step gives it.
function bindControls() {
  const edit = byId('SpinEdit1Edit');
  // The text the program last read: the desktop's field reports a change
  // only when its text changes.
  let changedText = edit.value;
  const change = () => {
    if (edit.value === changedText) return;
    changedText = edit.value;
    // What a screen reader announces: the value the program read.
    edit.setAttribute('aria-valuenow', withText(Module._SpinEdit1Changed, edit.value));
  };
  Module.setSpinEditText = (text) => {
    edit.value = text;
    change();
  };
  const decimal =
    new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal').value;
  const keptOf = (text) => [...text].filter(
    (c) => Module._SpinEdit1TakesTyped(c.codePointAt(0), decimal.codePointAt(0))).join('');

  byId('Button5').addEventListener('click', running(() => byId('Form4').showModal()));
  byId('Button1').addEventListener('click', running(() => Module._Button1Click()));
  byId('Button2').addEventListener('click', running(() => Module._Button2Click()));
  byId('Button3').addEventListener('click', running(() => Module._Button3Click()));

  // While an input method composes, its text is not yet the field's: it is
  // read when committed.
  edit.addEventListener('input', running((event) => {
    if (!event.isComposing) change();
  }));
  edit.addEventListener('keydown', running((event) => {
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      Module._SpinEdit1StepKey(event.key === 'ArrowUp' ? 1 : -1);
    } else if (event.key === 'Enter') {
      event.preventDefault();
    }
  }));
  // Typed text keeps only what the field takes; a paste goes in as it is, up
  // to its first line break.
  edit.addEventListener('beforeinput', running((event) => {
    let kept;
    if (kTypedInput.includes(event.inputType) && event.data !== null) {
      kept = keptOf(event.data);
      if (kept === event.data) return;
    } else if (event.inputType === 'insertFromPaste' || event.inputType === 'insertFromDrop') {
      const pasted = (event.dataTransfer && event.dataTransfer.getData('text/plain')) || event.data;
      if (!pasted) return;
      kept = pasted.slice(0, withText(Module._SpinEdit1PastedLength, pasted));
      if (kept === pasted) return;
    } else {
      return;
    }
    event.preventDefault();
    edit.setRangeText(kept, edit.selectionStart, edit.selectionEnd, 'end');
    change();
  }));
  // An input method's text cannot be refused while it composes: what it
  // commits is filtered as typed text is, in place of the composed range.
  let composing = null;
  edit.addEventListener('compositionstart', () => {
    composing = {before: edit.value.slice(0, edit.selectionStart),
                 after: edit.value.slice(edit.selectionEnd)};
  });
  edit.addEventListener('compositionend', running((event) => {
    if (!composing) return;
    const {before, after} = composing;
    composing = null;
    const kept = keptOf(event.data || '');
    if (edit.value !== before + kept + after) {
      edit.value = before + kept + after;
      edit.setSelectionRange(before.length + kept.length, before.length + kept.length);
    }
    change();
  }));

  // A held arrow pauses while the pointer is off it; its release ends the
  // hold wherever it comes.
  let holding = false;
  for (const end of ['pointerup', 'pointercancel']) {
    addEventListener(end, running(() => {
      if (!holding) return;
      holding = false;
      Module._SpinEdit1ArrowReleased();
    }));
  }
  for (const [id, direction] of [['SpinEdit1Up', 1], ['SpinEdit1Down', -1]]) {
    const arrow = byId(id);
    let pointerPressed = false;
    arrow.addEventListener('contextmenu', (event) => event.preventDefault());
    arrow.addEventListener('pointerdown', running((event) => {
      event.preventDefault();
      // A click puts the focus in the field, as the desktop's does; a tap
      // does not, which would bring up a phone's keyboard over the scene.
      if (event.pointerType === 'mouse' && event.button === 0) edit.focus();
      pointerPressed = holding = event.button === 0;
      Module._SpinEdit1ArrowPressed(direction, event.button === 0);
    }));
    arrow.addEventListener('pointerleave', running(() => Module._SpinEdit1PointerOnArrow(false)));
    arrow.addEventListener('pointerenter', running(() => Module._SpinEdit1PointerOnArrow(true)));
    // A click that no pointer press made: a screen reader's action, or a
    // script's click().
    arrow.addEventListener('click', running(() => {
      if (!pointerPressed) Module._SpinEdit1ArrowActivated(direction);
      pointerPressed = false;
    }));
  }
  // The field takes text once the program is there to read it.
  edit.readOnly = false;
}

// Text that is typed at once: keys, a phone keyboard's correction. (An input
// method's is filtered when it commits.)
const kTypedInput = ['insertText', 'insertReplacementText'];

let errorBoxes = 0;

function showErrorBox(caption, text) {
  const box = byId('ErrorBox').content.firstElementChild.cloneNode(true);
  const id = `ErrorBox${++errorBoxes}`;
  Object.assign(box.querySelector('.caption'), {id: `${id}Caption`, textContent: caption});
  Object.assign(box.querySelector('.message'), {id: `${id}Message`, textContent: text});
  box.setAttribute('aria-labelledby', `${id}Caption`);
  box.setAttribute('aria-describedby', `${id}Message`);
  box.addEventListener('close', () => box.remove());
  document.body.append(box);
  box.showModal();
}

function programEnded() {
  ended = true;
  for (const control of byId('Panel1').querySelectorAll('button, input')) control.disabled = true;
  byId('restart').href = location.href;
  byId('ended').hidden = false;
}
