'use strict';
// The page around the program: fetches the pictures into the program's
// folder, starts it, and binds the panel's controls to its handlers.

// The speed field's arrows repeat while held: first after 400 ms, then
// every 100 ms.
const kRepeatDelay = 400;
const kRepeatInterval = 100;

var Module = {
  onRuntimeInitialized: start,
  showErrorBox: showErrorBox,
  programEnded: programEnded,
};

const byId = (id) => document.getElementById(id);
let repeat = 0;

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

function bindControls() {
  const edit = byId('SpinEdit1Edit');
  const change = () => Module.ccall('SpinEdit1Change', null, ['string'], [edit.value]);
  const step = (direction) => {
    const value = Module.ccall('SpinEdit1Value', 'number', ['string'], [edit.value]);
    // Past the 32-bit range the value wraps, as the desktop's does.
    const text = String((value + direction) | 0);
    if (text === edit.value) return;
    edit.value = text;
    change();
  };

  byId('Button5').addEventListener('click', () => byId('Form4').showModal());
  byId('Button1').addEventListener('click', () => Module._Button1Click());
  byId('Button2').addEventListener('click', () => Module._Button2Click());
  byId('Button3').addEventListener('click', () => Module._Button3Click());

  edit.addEventListener('input', change);
  edit.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      step(event.key === 'ArrowUp' ? 1 : -1);
    } else if (event.key === 'Enter') {
      event.preventDefault();
    }
  });
  // Typed text (keys or an input method's) keeps only what the field takes;
  // pasted text goes in as it is.
  edit.addEventListener('beforeinput', (event) => {
    if (event.inputType !== 'insertText' || event.data === null) return;
    const kept = [...event.data].filter((c) => !refused(c)).join('');
    if (kept === event.data) return;
    event.preventDefault();
    if (kept) {
      edit.setRangeText(kept, edit.selectionStart, edit.selectionEnd, 'end');
      change();
    }
  });

  for (const [id, direction] of [['SpinEdit1Up', 1], ['SpinEdit1Down', -1]]) {
    const arrow = byId(id);
    arrow.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      edit.focus();
      stopRepeat();
      step(direction);
      repeat = setTimeout(function again() {
        step(direction);
        repeat = setTimeout(again, kRepeatInterval);
      }, kRepeatDelay);
    });
    for (const end of ['pointerup', 'pointerleave', 'pointercancel']) {
      arrow.addEventListener(end, stopRepeat);
    }
  }
}

// What the desktop's field refuses: anything but digits, signs, the decimal
// separator and control characters.
function refused(c) {
  const decimal = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
  return !/[0-9+\-\x00-\x1f\x7f]/.test(c) && c !== decimal.value;
}

function stopRepeat() {
  clearTimeout(repeat);
  repeat = 0;
}

function showErrorBox(caption, text) {
  const box = byId('ErrorBox').content.firstElementChild.cloneNode(true);
  box.querySelector('.caption').textContent = caption;
  box.querySelector('.message').textContent = text;
  box.addEventListener('close', () => box.remove());
  document.body.append(box);
  box.showModal();
}

function programEnded() {
  stopRepeat();
  for (const control of byId('Panel1').querySelectorAll('button, input')) control.disabled = true;
  byId('restart').href = location.href;
  byId('ended').hidden = false;
}
