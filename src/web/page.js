'use strict';
// The page around the program: hands it the pictures as they arrive, starts
// it, and binds the panel's controls to its handlers.

// The program compiled from the stream as soon as this script runs, not once
// lukomorye.js has run; a host that sends it under another type gets it
// compiled from its bytes.
const kProgram = 'lukomorye.wasm';
const program = WebAssembly.compileStreaming(fetch(kProgram)).catch(() => fetch(kProgram)
  .then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));

var Module = {
  instantiateWasm: (imports, receive) => {
    program.then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => receive(instance));
    return {};
  },
  onRuntimeInitialized: start,
  showErrorBox: showErrorBox,
  programEnded: programEnded,
};

const byId = (id) => document.getElementById(id);
// Set once "ВЫХОД" has ended the program: no handler of its runs after that.
let ended = false;

// Once visited, the page opens with no server: its worker keeps the site.
// Each visit asks the server for the worker, so that a new build's worker
// comes at once; with no server the kept one goes on. Registered once the
// scene is shown, so that the worker's fetches wait for the page's.
function keepSite() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'})
    .then((registration) => registration.update())
    .catch((error) => console.warn('The site is kept as it was:', error.message));
}

// The head has drawn the scene as start-up leaves it, or the program shows it
// by the animation frame after Start; the about window's picture and the
// worker come after it.
async function start() {
  performance.mark('program ready');
  await decodePictures();
  const sceneDrawn = await firstScene.drawn;
  await nextTask();
  const started = performance.now();
  bindControls();
  Module._Start(sceneDrawn);
  performance.measure('starting', {start: started});
  requestAnimationFrame(() => setTimeout(() => {
    drawAboutPicture();
    keepSite();
  }));
}

// The about window is closed until the scene is shown, and its picture drawn
// by then; "ОБ АВТОРЕ" draws it if it comes first.
let aboutPictureDrawn = false;
function drawAboutPicture() {
  if (aboutPictureDrawn) return;
  aboutPictureDrawn = true;
  Module._DrawAboutPicture();
}

// A promise that resolves in a task of its own, after what the browser has
// waiting (input, a frame): no task of the start holds the page for long.
function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
  });
}

// A file's bytes as the chunks they came in, or null where the server has
// none: kept as they came, they are copied once, onto the program's heap,
// where one buffer of them all would be one copy more of the oak.
async function read(name) {
  try {
    const response = await fetch(name);
    if (!response.ok) return null;
    const chunks = [];
    for (const reader = response.body.getReader(); ;) {
      const {done, value} = await reader.read();
      if (done) return chunks;
      chunks.push(value);
    }
  } catch {
    return null;
  }
}

// The pictures the head fetched for the first scene, each's bytes as one
// chunk; the others are read when the program asks for them.
const pictures = new Map(Array.from(firstScene.fetched, ([file, body]) => [file,
  body.then((bytes) => bytes && [new Uint8Array(bytes)])
    .catch(() => null)]));

// The program reads its pictures by bare name from its current folder, the
// page's folder, which holds what the server has: each picture read is
// handed to the program and decoded there, each in a task of its own, after
// the scene's blank canvas, which is made while the pictures are on their
// way. Of those that have arrived, the smallest goes first: the decoder's
// loops are compiled to their fastest on the small pictures before the oak
// comes to them. A picture that cannot be fetched is left out, and the
// program's loader reports it.
async function decodePictures() {
  const count = Module._PictureFileCount();
  const ready = [];
  let wake = () => {};
  for (let index = 0; index < count; ++index) {
    const name = Module.UTF8ToString(Module._PictureFile(index));
    (pictures.get(name) || read(name)).then((chunks) => {
      ready.push({index, chunks, length: chunks ? chunks.reduce((sum, c) => sum + c.length, 0) : 0});
      wake();
    });
  }
  Module._PrepareStart();
  for (let done = 0; done < count; ++done) {
    if (!ready.length) await new Promise((resolve) => { wake = resolve; });
    ready.sort((a, b) => a.length - b.length);
    const {index, chunks, length} = ready.shift();
    if (chunks) await arrived(index, chunks, length);
  }
}

// The bytes onto the program's heap and decoded there, in a task of their
// own; a large picture's in two, the bytes in one and the decoding in the
// next: the first touch of new memory is slow, and the oak's two would make
// one long task.
const kLargePicture = 256 << 10;
async function arrived(index, chunks, length) {
  await nextTask();
  const address = Module._malloc(length);
  try {
    let offset = address;
    for (const chunk of chunks) {
      Module.HEAPU8.set(chunk, offset);
      offset += chunk.length;
    }
    if (length >= kLargePicture) await nextTask();
    const started = performance.now();
    Module._PictureArrived(index, address, length);
    performance.measure('decoding', {start: started});
  } finally {
    Module._free(address);
  }
}

// Calls the program's `handler` with a text as UTF-8 bytes on its heap, where
// a text of any length fits (the stack holds a few kilobytes).
function withText(handler, text) {
  const bytes = new TextEncoder().encode(text);
  const address = Module._malloc(bytes.length + 1);
  try {
    Module.HEAPU8.set(bytes, address);
    return handler(address, bytes.length);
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
  // The locale's decimal separator, looked up when text is first typed: the
  // browser's first number format takes it some 30 ms, too long for the start.
  let decimal = null;
  const keptOf = (text) => {
    decimal ??= new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal').value;
    return [...text].filter(
      (c) => Module._SpinEdit1TakesTyped(c.codePointAt(0), decimal.codePointAt(0))).join('');
  };

  byId('Button5').addEventListener('click', running(() => {
    drawAboutPicture();
    byId('Form4').showModal();
  }));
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
      fieldInput(kStepKey, event.key === 'ArrowUp' ? 1 : -1);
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
      const bytes = new TextEncoder().encode(pasted);
      kept = new TextDecoder().decode(
        bytes.subarray(0, withText(Module._SpinEdit1PastedLength, pasted)));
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
      fieldInput(kArrowReleased, 0);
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
      fieldInput(event.button === 0 ? kArrowPressed : kArrowPressedOther, direction);
    }));
    arrow.addEventListener('pointerleave', running(() => fieldInput(kPointerOnArrow, 0)));
    arrow.addEventListener('pointerenter', running(() => fieldInput(kPointerOnArrow, 1)));
    // A click that no pointer press made: a screen reader's action, or a
    // script's click().
    arrow.addEventListener('click', running(() => {
      if (!pointerPressed) fieldInput(kArrowActivated, direction);
      pointerPressed = false;
    }));
  }
  // The field takes text once the program is there to read it.
  edit.readOnly = false;
}

// What the speed field's arrows and keys tell the program: SpinEdit1Input's
// events, in its order.
const [kArrowPressed, kArrowPressedOther, kPointerOnArrow, kArrowReleased, kArrowActivated,
  kStepKey] = [0, 1, 2, 3, 4, 5];
const fieldInput = (event, argument) => Module._SpinEdit1Input(event, argument);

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
